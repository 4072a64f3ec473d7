/*
 * Shows the panel, fills its slots and passes taps on to the host. init sets the built-in apps,
 * builds the widgets and then asks for the list, in that order, because a list already held is
 * bound at once and needs the icons in place. Otherwise a request goes out, its body is read on
 * the network's worker, and getNetAppResponse stores the result in PromoData for this and later
 * panels. BindData then lays the list over the defaults. One panel shows one tab: changing tabs
 * replaces the whole panel.
 */
#include "game/promo/UIDating.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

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
#include "game/promo/PromoList.h"

namespace {

// Each value is the time of one ScaleTo, and an animation has two: a pulse takes 1.8 seconds out
// and back, a quick one 0.4.
constexpr float kPulseSeconds = 0.9f;
constexpr float kQuickSeconds = 0.2f;
constexpr int kCloseCode = 1002;
constexpr int kOpenCode = 1001;
// Slot buttons are touched through, not seen: their icons lie over them.
constexpr uint8_t kSlotOpacity = 1;

// The picture ending in "_2" marks the open tab and "_1" the other: in mode 0 the first tab gets
// button1_2 and the second button2_1. The default case serves the close button.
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

// Each read item, as the panel has always logged it: at most PromoListRead::kMaxItems.
void logItem(const MAppmodel& app) {
    engine::log("packagename:%s", app.packagename.c_str());
    engine::log("iconurl:%s", app.iconurl.c_str());
    engine::log("posid:%i", app.posid);
}

// The start of a response, for the log: a whole list could fill the disk with one line.
std::string logShort(std::string_view text) {
    constexpr size_t kShown = 200;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The widget with `tag` as a T, or null (logged) when a damaged layout lacks it: that part
// of the panel is left out and the rest still works.
template <class T>
T* seekOrLog(engine::Widget* in, int tag) {
    // dynamic_cast passes a null through, so a missing tag and a widget of another kind end the
    // same way.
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
    // Both tabs are filled though this panel shows only one; appOf picks the array by mode_.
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
    // Without a layout init still goes on: icons_ stays all null, which BindData checks for, and
    // the list is still fetched for later panels.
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
    // The tags are looked up inside the picture, not the root. Each button found works even if
    // another is missing.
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

// Puts a DtModel over the layout's button as its sibling, since the copied position counts in the
// parent's coordinates. The button takes the touch and the icon is what is seen. icons_[j] is set
// only here, so a slot whose button is missing keeps a null icon.
void UIDating::buildSlot(engine::Button* button, int j) {
    std::string file = defaultPicture(mode_, j);
    button->loadTextureNormal(file);
    button->setOpacity(kSlotOpacity);
    DtModel* icon = DtModel::create(file.c_str());
    icons_[j] = icon;
    icon->setDefaultPicture(file);
    icon->setPosition(button->getPosition());
    // Icons get z orders 100 down to 91 and buttons 50 down to 41, so every icon lies above every
    // button, and a lower slot above a higher one.
    button->getParent()->addChild(icon, 100 - j);
    button->setLocalZOrder(50 - j);
    if (j == 6 || j == 7) {  // never shown
        button->setVisible(false);
        icon->setVisible(false);
    }
    if (j == 0) DoScale(icon, 1.05f);
}

void UIDating::AddNodeX(engine::Node* node, float k) { GameData::AddNodeX(node, k); }

// The scale at the time of the call is the one each pulse returns to: from 1.0 with factor 1.05 it
// swings between 1.05 and 1.0. Called in the middle of another scaling, it would take that passing
// size as its base.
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

// Acts only when Tap::completed yields a tag; other touch events end here.
void UIDating::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    std::optional<int> completed = Tap::completed(sender, type, typeName());
    if (!completed) return;
    // The remainders turn tags into indexes: 11 % 11 is tab 0 and 12 % 11 is tab 1; slot tags 21
    // to 30 give 21 % 21 = 0 up to 30 % 21 = 9. The ranges are tested first, because other tags
    // would give misleading remainders.
    int tag = *completed;
    if (tag == kCloseTag)
        goHome();
    else if (tag == kTab1Tag || tag == kTab2Tag)
        switchTab(tag % kTab1Tag);
    else if (tag >= kFirstSlotTag && tag < kFirstSlotTag + kSlots)
        tapSlot(tag % kFirstSlotTag);
}

// The host gets no closing code here, since the panel is only replaced; the new one's init sends
// the opening code again.
void UIDating::switchTab(int wanted) {
    if (wanted == mode_) return;
    engine::RefPtr<UIDating> keep(this);  // removing itself must not end it mid-call
    PopDating(engine::Director::getInstance()->getRunningScene(), wanted);
    removeFromParentAndCleanup(true);
}

void UIDating::tapSlot(int slot) {
    DtModel* icon = icons_[slot];
    // Stopping the actions and resetting the scale comes before DoScaleQuck, which reads the
    // current scale as its base; quick repeated taps would otherwise leave the icon larger each
    // time. On slot 0 this also ends the endless pulse.
    icon->stopAllActions();
    icon->setScale(1.0f);
    DoScaleQuck(icon, 1.1f);
    showApp(appOf(slot));
}

// Reached from the close button and from the back key. The reference keeps the panel alive until
// the function returns, even if the scene held the last one.
void UIDating::goHome() {
    engine::RefPtr<UIDating> keep(this);
    showOrHideAd(true);
    removeFromParentAndCleanup(true);
}

void UIDating::onKeyReleased(engine::EventKeyboard::KeyCode code) {
    if (code == engine::EventKeyboard::KeyCode::KEY_BACK) goHome();
}

// The path starts with '/', so the base is expected without one at its end.
std::string UIDating::listAddress(const std::string& base) {
    return base + "/zovero_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0";
}

void UIDating::loadNetApp() {
    engine::log("loadNetApp...");
    listSize_ = static_cast<int>(PromoData::appList().size());
    engine::log("loadNetApp.totalsize:%i", listSize_);
    // A list already held is bound within init, with no request. An unusable response leaves it
    // empty, so the next panel asks again.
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
    // Read on the network's worker: a list of millions of items never holds a frame.
    request->setWorkerStep([](const std::vector<char>& body) -> std::any {
        // The result owns copies of its strings, so it does not depend on the body's memory.
        // getNetAppResponse must ask the any for exactly this type, or it gets null.
        return readPromoList(std::string_view(body.data(), body.size()));
    });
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
    std::string_view text = response
                                ? std::string_view(response->body().data(), response->body().size())
                                : std::string_view();
    engine::log("return ret = %s", logShort(text).c_str());
    // A null response gives an empty text and leaves here, so response can be used below without
    // another check. The built-in slots stay as they are.
    if (text.size() < 3) {
        engine::log("----- -getNetAppResponse data isnull return!");
        return;
    }
    const auto* read = std::any_cast<PromoListRead>(&response->prepared());
    engine::log("UIDating:: ...Json_getItem ");
    if (read && read->usable) {
        std::vector<MAppmodel>& list = PromoData::appList();
        // Replaces the process-wide list, which the next panel finds in loadNetApp. An unusable
        // read skips this and keeps the earlier one.
        list = read->apps;
        engine::log("UIDating oba->size:%i%s", static_cast<int>(list.size()),
                    read->cut ? " (the rest of the list left unread)" : "");
        for (const MAppmodel& app : list) logItem(app);
    }
    engine::log("-------   getNetAppResponse end");
    // The list serves the next panel; a panel closed meanwhile is not bound.
    if (isRunning()) BindData();
}

void UIDating::BindData() {
    // The last item for a slot is the one it shows; its picture is fetched once, and only
    // for a slot that is shown.
    const MAppmodel* shown[kSlots] = {};
    // The first pass only notes the choice for each slot, so an item overridden by a later one
    // costs no fetch. The pointers in shown lead into the list and hold only while it is
    // unchanged.
    for (const MAppmodel& app : PromoData::appList()) {
        int tab = app.posid > 19 ? 1 : 0;
        if (tab != mode_) continue;
        // posid 25 goes to the second tab, slot 5; 13 gives slot 13 and is dropped. A negative
        // posid keeps its sign in the remainder, so -1 gives -1 and is dropped too.
        int slot = app.posid % 20;
        if (slot < 0 || slot >= kSlots) {
            engine::log("UIDating: posid %i has no slot; dropped", app.posid);
            continue;
        }
        (mode_ > 0 ? tab2Apps_ : tab1Apps_)[slot] = app.packagename;
        shown[slot] = &app;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        // Without a layout the slot has no icon; a hidden one needs no picture.
        if (shown[slot] && icons_[slot] && icons_[slot]->isVisible())
            icons_[slot]->initNetPic(shown[slot]->iconurl.c_str());
    }
}

// closing picks the code for the host: init passes false for 1001, goHome passes true for 1002.
void UIDating::showOrHideAd(bool closing) {
    int code = closing ? kCloseCode : kOpenCode;
    engine::log("CommonUtils::showOrHideAd %i", closing ? 1 : 0);
    engine::log("CommonUtils::showOrHideAd %i", code);
    Host::showOrHideAd(code);
}

// The lambda holds its own copy of identifier, because the string passed in belongs to the panel,
// which may be gone by the time the gate lets the call through.
void UIDating::showApp(const std::string& identifier) {
    engine::log("UIDating::showAd :%s", identifier.c_str());
    // A store page leaves the game: only a grown-up goes there.
    GrownupGate::open([identifier] {
        engine::log("UIDating::showApp android ");
        Host::showApp(identifier);
    });
}
