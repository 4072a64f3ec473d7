#include "game/promo/UIDating.h"

#include <climits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "game/core/GameData.h"
#include "game/core/Host.h"
#include "game/kit/GrownupGate.h"
#include "game/kit/Tap.h"
#include "game/promo/DtModel.h"
#include "game/promo/MAppmodel.h"

namespace {

constexpr float kPulseSeconds = 0.9f;
constexpr float kQuickSeconds = 0.2f;
constexpr int kCloseCode = 1002;
constexpr int kOpenCode = 1001;
// Slot buttons are touched through, not seen: their icons lie over them.
constexpr uint8_t kSlotOpacity = 1;

const char* tabPicture(int tag, int mode) {
    switch (tag) {
        case UIDating::kTab1Tag:
            return mode == 0 ? "gmore/dt/button1_2.ruvex" : "gmore/dt/button1_1.ruvex";
        case UIDating::kTab2Tag:
            return mode == 0 ? "gmore/dt/button2_1.ruvex" : "gmore/dt/button2_2.ruvex";
        default:
            return "gmore/dt/button3.ruvex";
    }
}

std::string textOf(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A position that does not fit an int gets none at all (-1) rather than a wrapped one.
int positionOf(const nlohmann::ordered_json& value) {
    if (!value.is_number()) return 0;
    double number = value.get<double>();
    if (number < INT_MIN || number > INT_MAX) return -1;
    return value.is_number_integer() ? static_cast<int>(value.get<int64_t>())
                                     : static_cast<int>(number);
}

MAppmodel appFrom(const nlohmann::ordered_json& item) {
    MAppmodel app;
    if (!item.is_object()) return app;
    for (const auto& [name, value] : item.items()) {
        if (name == "packagename") {
            app.packagename = textOf(value);
            engine::log("packagename:%s", app.packagename.c_str());
        } else if (name == "iconurl") {
            app.iconurl = textOf(value);
            engine::log("iconurl:%s", app.iconurl.c_str());
        } else if (name == "posid") {
            app.posid = positionOf(value);
            engine::log("posid:%i", app.posid);
        }
    }
    return app;
}

// The widget with `tag` as a T, or null (logged) when a damaged layout lacks it: that part
// of the panel is left out and the rest still works.
template <class T>
T* seekOrLog(engine::Widget* in, int tag) {
    auto* found = dynamic_cast<T*>(engine::Helper::seekWidgetByTag(in, tag));
    if (!found) engine::log("UIDating: the layout has no widget %i of the kind asked for", tag);
    return found;
}

}  // namespace

void UIDating::PopDating(engine::Scene* scene, int mode) {
    if (UIDating* panel = create(mode)) scene->addChild(panel, kPanelZ);
}

UIDating* UIDating::create(int mode) { return engine::createAutoreleased<UIDating>(mode); }

bool UIDating::init(int mode) {
    if (!engine::Layer::init()) return false;
    mode_ = mode;
    for (int j = 0; j < kSlots; ++j) {
        tab1Apps_[j] = defaultApp(0, j);
        tab2Apps_[j] = defaultApp(1, j);
    }
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        onKeyReleased(code);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);

    buildPanel();
    showOrHideAd(false);
    loadNetApp();
    return true;
}

void UIDating::buildPanel() {
    engine::Widget* root =
        engine::LayoutReader::widgetFromJsonFile(mode_ == 0 ? "gmore/dt1.json" : "gmore/dt2.json");
    if (!root) return;
    addChild(root);
    AddNodeX(root, 0.5f);
    auto* picture = seekOrLog<engine::ImageView>(root, kPictureTag);
    if (!picture) return;
    picture->loadTexture("gmore/dt/bg.rxjpg");
    auto click = [this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        BtnClickCallBack(sender, type);
    };
    for (int tag : {kTab1Tag, kTab2Tag, kCloseTag}) {
        if (auto* button = seekOrLog<engine::Button>(picture, tag)) {
            button->addTouchEventListener(click);
            button->loadTextureNormal(tabPicture(tag, mode_));
        }
    }
    for (int j = 0; j < kSlots; ++j) {
        if (auto* button = seekOrLog<engine::Button>(picture, kFirstSlotTag + j)) {
            button->addTouchEventListener(click);
            buildSlot(button, j);
        }
    }
}

void UIDating::buildSlot(engine::Button* button, int j) {
    std::string file = defaultPicture(mode_, j);
    button->loadTextureNormal(file);
    button->setOpacity(kSlotOpacity);
    DtModel* icon = DtModel::create(file.c_str());
    icons_[j] = icon;
    icon->setDefaultPicture(file);
    icon->setPosition(button->getPosition());
    button->getParent()->addChild(icon, 100 - j);
    button->setLocalZOrder(50 - j);
    if (j == 6 || j == 7) {  // never shown
        button->setVisible(false);
        icon->setVisible(false);
    }
    if (j == 0) DoScale(icon, 1.05f);
}

void UIDating::AddNodeX(engine::Node* node, float k) { GameData::AddNodeX(node, k); }

void UIDating::DoScale(engine::Node* node, float factor) {
    float scale = node->getScale();
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, scale * factor),
                                  engine::ScaleTo::create(kPulseSeconds, scale)})));
}

void UIDating::DoScaleQuck(engine::Node* node, float factor) {
    float scale = node->getScale();
    node->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kQuickSeconds, scale * factor),
                                  engine::ScaleTo::create(kQuickSeconds, scale)}));
}

void UIDating::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    std::optional<int> completed = Tap::completed(sender, type, typeName());
    if (!completed) return;
    int tag = *completed;
    if (tag == kCloseTag)
        goHome();
    else if (tag == kTab1Tag || tag == kTab2Tag)
        switchTab(tag % kTab1Tag);
    else if (tag >= kFirstSlotTag && tag < kFirstSlotTag + kSlots)
        tapSlot(tag % kFirstSlotTag);
}

void UIDating::switchTab(int wanted) {
    if (wanted == mode_) return;
    engine::RefPtr<UIDating> keep(this);  // removing itself must not end it mid-call
    PopDating(engine::Director::getInstance()->getRunningScene(), wanted);
    removeFromParentAndCleanup(true);
}

void UIDating::tapSlot(int slot) {
    DtModel* icon = icons_[slot];
    icon->stopAllActions();
    icon->setScale(1.0f);
    DoScaleQuck(icon, 1.1f);
    showApp(appOf(slot));
}

void UIDating::goHome() {
    engine::RefPtr<UIDating> keep(this);
    showOrHideAd(true);
    removeFromParentAndCleanup(true);
}

void UIDating::onKeyReleased(engine::EventKeyboard::KeyCode code) {
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) goHome();
}

std::string UIDating::listAddress(const std::string& base) {
    return base + "/zovero_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0";
}

void UIDating::loadNetApp() {
    engine::log("loadNetApp...");
    listSize_ = static_cast<int>(PromoData::appList().size());
    engine::log("loadNetApp.totalsize:%i", listSize_);
    if (listSize_ > 0) {
        BindData();
        return;
    }
    engine::log("loadNetApp.totalsize2:%i", listSize_);
    engine::log("loadNetApp...request from server!");
    const std::string& base = PromoData::serverBase();
    engine::log("loadNetApp.request  server=%s", base.c_str());
    std::string address = listAddress(base);
    engine::log("loadNetApp...set url ok");
    engine::log("loadNetApp...surl=%s", address.c_str());

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(address);
    request->setTag(kRequestTag);
    // The request keeps the panel alive until its response; a closed panel is then not
    // running and is left alone.
    request->setResponseCallback(
        this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
            getNetAppResponse(client, response);
        });
    engine::HttpClient::getInstance()->send(request);
    engine::log("loadNetApp...end");
}

void UIDating::getNetAppResponse(engine::HttpClient*, engine::HttpResponse* response) {
    std::string text =
        response ? std::string(response->body().begin(), response->body().end()) : std::string();
    engine::log("return ret = %s", text.c_str());
    if (text.size() < 3) {
        engine::log("----- -getNetAppResponse data isnull return!");
        return;
    }
    auto root = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    engine::log("UIDating:: ...Json_getItem ");
    if ((root.is_array() || root.is_object()) && !root.empty()) {
        std::vector<MAppmodel>& list = PromoData::appList();
        list.clear();
        engine::log("UIDating oba->size:%i", static_cast<int>(root.size()));
        for (const auto& item : root) list.push_back(appFrom(item));
    }
    engine::log("-------   getNetAppResponse end");
    // The list serves the next panel; a panel closed meanwhile is not bound.
    if (isRunning()) BindData();
}

void UIDating::BindData() {
    for (const MAppmodel& app : PromoData::appList()) {
        int tab = app.posid > 19 ? 1 : 0;
        if (tab != mode_) continue;
        int slot = app.posid % 20;
        if (slot < 0 || slot >= kSlots) {
            engine::log("UIDating: posid %i has no slot; dropped", app.posid);
            continue;
        }
        if (!icons_[slot]) continue;  // the layout could not be read
        icons_[slot]->initNetPic(app.iconurl.c_str());
        (mode_ > 0 ? tab2Apps_ : tab1Apps_)[slot] = app.packagename;
    }
}

void UIDating::showOrHideAd(bool closing) {
    int code = closing ? kCloseCode : kOpenCode;
    engine::log("CommonUtils::showOrHideAd %i", closing ? 1 : 0);
    engine::log("CommonUtils::showOrHideAd %i", code);
    Host::showOrHideAd(code);
}

void UIDating::showApp(const std::string& identifier) {
    engine::log("UIDating::showAd :%s", identifier.c_str());
    // A store page leaves the game: only a grown-up goes there.
    GrownupGate::open([identifier] {
        engine::log("UIDating::showApp android ");
        Host::showApp(identifier);
    });
}
