/*
 * Puts a swinging button on a scene from the host's show day on, and opens the more-apps panel
 * when it is tapped. PopDating is the way in: it fills the file's shared day, package type and
 * date before create() runs init(), which reads them to choose the picture. A layer made by
 * create() alone works with whatever those values hold at that moment. A completed tap comes back
 * through BtnClickCallBack, which tells the host first and then opens the panel.
 */
#include "game/promo/UIDtBtn.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/GrownupSettings.h"
#include "game/core/Host.h"
#include "game/kit/Tap.h"
#include "game/promo/UIDating.h"

namespace {

// Negative means "not asked yet": a host answering with one is asked again next time.
int showDay_ = -1;
// Left at -1, this picks the default picture in pictureFor.
int packageType_ = -1;
int today_ = 0;

constexpr float kSwingDegrees = 30;
constexpr float kSwingSeconds = 1.4f;
constexpr float kEdgeInset = 60;

}  // namespace

int UIDtBtn::showDay() { return showDay_; }
int UIDtBtn::packageType() { return packageType_; }
int UIDtBtn::today() { return today_; }

// The date needs no reset, as PopDating works it out again before it is used.
void UIDtBtn::forgetHostValues() {
    showDay_ = -1;
    packageType_ = -1;
}

int UIDtBtn::dateToday() {
    std::time_t now = static_cast<std::time_t>(engine::Clock::instance().nowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // In 64 bits: a clock set far ahead must not overflow the multiplication.
    int64_t year = int64_t{local.tm_year} + 1900;
    // tm_mon counts from 0, hence the + 1: 5 March 2024 gives 20240000 + 300 + 5 = 20240305. Dates
    // in this form compare in calendar order as plain numbers.
    int64_t date = year * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    return static_cast<int>(std::min<int64_t>(date, INT_MAX));
}

const char* UIDtBtn::pictureFor(int packageType) {
    switch (packageType) {
        case 1:
            return "gmore/dt/more.ruvex";
        case 2:
            return "gmore/dt/more_tarn.ruvex";
        default:
            return "gmore/dt/button5.ruvex";
    }
}

void UIDtBtn::getShowTime() {
    engine::log("UIDtBtn::getShowTime ");
    // An answer of 0 counts as kept; a negative one leads to another call.
    if (showDay_ >= 0) return;
    showDay_ = Host::getOpenday();
    engine::log("getShowTime return = %i", showDay_);
}

void UIDtBtn::getPkgType() {
    engine::log("UIDtBtn::getPkgType ");
    if (packageType_ >= 0) return;
    packageType_ = Host::getPkgType();
    engine::log("getPkgType return = %i", packageType_);
}

void UIDtBtn::PopDating(engine::Scene* scene) {
    if (!GrownupSettings::moreApps()) return;  // a grown-up hid it
    getShowTime();
    getPkgType();
    today_ = dateToday();
    // With show day 20240305, 20240304 stops here and 20240305 goes on. A show day still at -1
    // holds back no ordinary date.
    if (today_ < showDay_) return;
    if (UIDtBtn* layer = create()) scene->addChild(layer, kLayerZ);
}

UIDtBtn* UIDtBtn::create() { return engine::createAutoreleased<UIDtBtn>(); }

bool UIDtBtn::init() {
    if (!engine::Layer::init()) return false;
    // Returning true yields an empty layer rather than a failed create().
    if (today_ < showDay_) return true;
    const char* picture = pictureFor(packageType_);
    auto* button = engine::Button::create(picture, picture, "", engine::TextureResType::LOCAL);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    button->setPosition(visible.width - kEdgeInset, visible.height / 2);
    // The listener keeps a bare pointer to this layer, whose child the button is.
    button->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        BtnClickCallBack(sender, type);
    });
    button->setTag(kButtonTag);
    addChild(button, kButtonZ);
    // The first turn starts upright and covers 30 degrees; later ones cover 60 between the two
    // ends. One round takes 2.8 seconds.
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(kSwingSeconds, kSwingDegrees),
                                  engine::RotateTo::create(kSwingSeconds, -kSwingDegrees)})));
    return true;
}

void UIDtBtn::BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type) {
    std::optional<int> tag = Tap::completed(sender, type, typeName());
    // No tag means that the touch was not a completed tap, so nothing opens.
    if (tag && (*tag == 103 || *tag == kButtonTag)) {
        disableExitDialog(1);
        UIDating::PopDating(engine::Director::getInstance()->getRunningScene(), 0);
    }
}

void UIDtBtn::disableExitDialog(int value) {
    engine::log("UIDtBtn::disableExitDialog ");
    engine::log("CommonUtils::disableExitDialog ");
    Host::disableExitDialog(value);
}
