// The more-apps panel against a real local promotion server: its defaults, the list bound
// to the slots of both tabs, one request per process, failures that keep the defaults, tab
// switching and closing with their host codes, and a response that outlives its panel.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "game/promo/DtModel.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/PromoList.h"
#include "game/promo/UIDating.h"
#include "game/promo/tests/PromoTestServer.h"
#include "game/scenes/menus/HomeLayer.h"
#include "testsupport/DamagedLayout.h"
#include "testsupport/GrownupGateProbe.h"

namespace promotest {
namespace {

// The size check comes first: for a text shorter than the ending, the subtraction would wrap
// around and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Compares names by their ending, against the default of the tab the panel shows now. The slot
// must have an icon, as the pointer is used unchecked.
bool showsDefault(UIDating* panel, int slot) {
    return endsWith(panel->icon(slot)->textureName(),
                    UIDating::defaultPicture(panel->mode(), slot));
}

// Searches the panel's first child, the root of its layout, for the slot's tag. The first slot's
// tag is 21, so slot 3 is widget 24. The cast gives nullptr when the tag is missing or belongs to
// another kind of widget.
engine::Button* slotButton(UIDating* panel, int slot) {
    return dynamic_cast<engine::Button*>(engine::Helper::seekWidgetByTag(
        static_cast<engine::Widget*>(panel->getChildren().at(0)), UIDating::kFirstSlotTag + slot));
}

class UIDatingTest : public PromoTest {
protected:
    // A slot asks a grown-up first; the right answer lets the store page open.
    void tapSlot(UIDating* shown, int slot, bool grownup = true) {
        tapNode(slotButton(shown, slot));
        // Looked up after the slot's tap, since that tap is what brings the question up.
        tapNode(gametest::gateAnswer(grownup));
    }
    // Works on the panel handed in, so after a tab switch the tests ask panel() again before they
    // tap further.
    void tapTag(UIDating* shown, int tag) {
        tapNode(engine::Helper::seekWidgetByTag(
            static_cast<engine::Widget*>(shown->getChildren().at(0)), tag));
    }
    std::string lastShownApp() const {
        // Takes the latest call, so earlier taps in the same test do not matter; without a call
        // the result is empty.
        auto calls = host->callsOf("showApp");
        return calls.empty() ? "" : std::get<std::string>(calls.back().args.at(0));
    }
    // The cache file of a list entry's icon as the test server names it.
    std::string cached(const std::string& name, int width, int height) const {
        // The cache name is made from the whole address, so size, byte count and name must match
        // the list's entry exactly: "five" at 40 by 30 stands for /pic/40x30/6000/five.png. Its
        // 6000 bytes are above the 5000-byte floor for pictures.
        return DtModel::getImagePath(server()
                                         .url("/pic/" + std::to_string(width) + "x" +
                                              std::to_string(height) + "/6000/" + name + ".png")
                                         .c_str());
    }
};

TEST_F(UIDatingTest, TheBuiltInServerAddressEndsInASlash) {
    // Drops what was set before, so that the address read next is the built-in one.
    PromoData::forget();
    const std::string& base = PromoData::serverBase();
    ASSERT_TRUE(endsWith(base, "/")) << base;
    EXPECT_TRUE(base.starts_with("http://") || base.starts_with("https://")) << base;
    // The base ends in a slash and the path begins with one, so the address carries two in a row.
    // The test holds the code to that exact form.
    EXPECT_EQ(UIDating::listAddress(base),
              base + "/zovero_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0");
}

TEST_F(UIDatingTest, TheFirstPanelShowsItsDefaultsAndHandsTheBuiltInApps) {
    // Nothing listens on this port, so no list can arrive and replace the defaults while they are
    // checked.
    PromoData::setServerBase("http://127.0.0.1:" + std::to_string(PromoTestServer::refusedPort()) +
                             "/");
    startWithButton();
    UIDating* shown = pressMoreApps();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->mode(), 0);
    EXPECT_EQ(shown->getLocalZOrder(), UIDating::kPanelZ);
    // Opening a panel sends the host 1001; closing one sends 1002.
    EXPECT_EQ(adCodes(), std::vector<int>{1001});
    EXPECT_EQ(host->callsOf("disableExitDialog").size(), 1u);

    auto* picture = dynamic_cast<engine::ImageView*>(findTag(UIDating::kPictureTag, shown));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->textureName(), "gmore/dt/bg.rxjpg");
    // The tab shown wears the picture ending in _2 and the other one the picture ending in _1.
    EXPECT_EQ(findTag(UIDating::kTab1Tag, shown)->textureName(), "gmore/dt/button1_2.ruvex");
    EXPECT_EQ(findTag(UIDating::kTab2Tag, shown)->textureName(), "gmore/dt/button2_1.ruvex");
    for (int j = 0; j < UIDating::kSlots; ++j) {
        SCOPED_TRACE(j);
        engine::Button* button = slotButton(shown, j);
        DtModel* icon = shown->icon(j);
        EXPECT_EQ(button->textureName(), UIDating::defaultPicture(0, j));
        EXPECT_EQ(icon->textureName(), UIDating::defaultPicture(0, j));
        EXPECT_EQ(icon->defaultPicture(), UIDating::defaultPicture(0, j));
        // The button is all but invisible and is there to take the tap; the icon at the same place
        // is what the player sees.
        EXPECT_EQ(button->getOpacity(), 1);
        EXPECT_EQ(icon->getParent(), button->getParent());
        EXPECT_EQ(icon->getPosition(), button->getPosition());
        // Icons run down from 100 and buttons from 50, so in slot 9 they are at 91 and 41. Even
        // the lowest icon lies above the highest button.
        EXPECT_EQ(icon->getLocalZOrder(), 100 - j);
        EXPECT_EQ(button->getLocalZOrder(), 50 - j);
        bool hidden = j == 6 || j == 7;
        EXPECT_EQ(button->isVisible(), !hidden);
        EXPECT_EQ(icon->isVisible(), !hidden);
    }
    EXPECT_EQ(UIDating::defaultPicture(1, 0), "gmore/dt/p1.rxjpg");

    advance(0.9);  // the first icon pulses
    EXPECT_NEAR(shown->icon(0)->getScale(), 1.05f, 0.01f);
    // Slots 6 and 7 are left out because they are hidden on this tab. Starting with slot 0 also
    // gives the first icon the tap that ends its pulse.
    for (int j : {0, 1, 2, 3, 4, 5, 8, 9}) {
        tapSlot(shown, j);
        EXPECT_EQ(lastShownApp(), UIDating::defaultApp(0, j)) << j;
    }
    // A child guessing wrong opens nothing.
    size_t shownApps = host->callsOf("showApp").size();
    tapSlot(shown, 0, false);
    EXPECT_EQ(host->callsOf("showApp").size(), shownApps);
    // The wrong answer must close the question as well, or it would still lie over the panel.
    EXPECT_EQ(gametest::openGate(), nullptr);
    EXPECT_TRUE(logged("UIDating>>>>>>>>>>>>>>>>>> click"));
    advance(2);  // once tapped, the first icon pulses no more
    EXPECT_FLOAT_EQ(shown->icon(0)->getScale(), 1.0f);
}

TEST_F(UIDatingTest, FailedListsKeepTheDefaultsAndTheNextPanelAsksAgain) {
    std::string refused =
        "http://127.0.0.1:" + std::to_string(PromoTestServer::refusedPort()) + "/";
    for (std::string base :
         {refused, server().url("/empty/"), server().url("/short/"), server().url("/notjson/"),
          server().url("/error/"), server().url("/noitems/"), server().url("/slow/")}) {
        SCOPED_TRACE(base);
        // Each round starts from nothing: cleared events make the request count below start at 0,
        // and forget() drops the list state of the round before.
        clearEvents();
        PromoData::forget();
        PromoData::setServerBase(base);
        startWithButton();
        UIDating* shown = pressMoreApps();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitForHttp());
        EXPECT_TRUE(PromoData::appList().empty());
        for (int j = 0; j < UIDating::kSlots; ++j) {
            EXPECT_TRUE(showsDefault(shown, j)) << j;
            EXPECT_EQ(shown->appOf(j), UIDating::defaultApp(0, j)) << j;
        }
        shown->goHome();
        pressMoreApps();
        // One request for each of the two panels: a failed list leaves nothing in memory, so the
        // second panel has to ask again.
        EXPECT_EQ(requestsSent(), 2);
        // Lets the second answer come in before the next round changes the server address.
        ASSERT_TRUE(waitForHttp());
    }
}

TEST_F(UIDatingTest, AGoodListBindsTheRightSlotsOfBothTabsFromOneRequest) {
    startWithButton();
    UIDating* tab1 = pressMoreApps();
    ASSERT_NE(tab1, nullptr);
    // This test sets no address of its own, so the fixture's /good/ is in use. The doubled slash
    // is the one listAddress makes.
    EXPECT_TRUE(logged("loadNetApp...surl=" +
                       server().url("/good//zovero_do.jsp?Action=getMore&ArgLen=2&Arg2=0&Arg1=0")));
    // Waits for the list and also for the icons that its arrival sets off, whose pictures are
    // checked below.
    ASSERT_TRUE(waitForHttp());
    // The count is of the whole list, including entries for the other tab and those that fit no
    // slot.
    ASSERT_EQ(PromoData::appList().size(), 9u);

    EXPECT_EQ(tab1->appOf(5), "com.example.five");
    // The name proves that the picture came from this entry's own address, and the size below that
    // it really was decoded.
    EXPECT_EQ(tab1->icon(5)->textureName(), cached("five", 40, 30));
    EXPECT_EQ(tab1->icon(5)->getContentSize(), (engine::Size{40, 30}));
    EXPECT_EQ(tab1->appOf(6), "com.example.six");  // hidden slots change, out of sight
    EXPECT_EQ(tab1->appOf(7), "com.example.seven");
    EXPECT_FALSE(tab1->icon(6)->isVisible());
    EXPECT_EQ(tab1->appOf(1), "com.example.one");  // no icon address: the default picture stays
    EXPECT_TRUE(showsDefault(tab1, 1));
    for (int j : {0, 2, 3, 4, 8, 9}) {
        EXPECT_EQ(tab1->appOf(j), UIDating::defaultApp(0, j)) << j;
        EXPECT_TRUE(showsDefault(tab1, j)) << j;
    }
    for (const char* posid : {"12", "-3", "-1"})
        EXPECT_TRUE(logged(std::string("posid ") + posid + " has no slot")) << posid;
    tapSlot(tab1, 5);
    EXPECT_EQ(lastShownApp(), "com.example.five");

    // The second tab is filled from the list already in memory; its icon is fetched now, which is
    // why another wait follows.
    tapTag(tab1, UIDating::kTab2Tag);
    EXPECT_EQ(panelCount(), 1);
    UIDating* tab2 = panel();
    ASSERT_EQ(tab2->mode(), 1);
    EXPECT_EQ(findTag(UIDating::kTab2Tag, tab2)->textureName(), "gmore/dt/button2_2.ruvex");
    ASSERT_TRUE(waitForHttp());
    // The same slot number holds different apps on the two tabs, so a mix-up between them would
    // show here.
    EXPECT_EQ(tab2->appOf(5), "com.example.twentyfive");
    EXPECT_EQ(tab2->icon(5)->getContentSize(), (engine::Size{64, 48}));
    EXPECT_EQ(tab2->appOf(0), UIDating::defaultApp(1, 0));
    EXPECT_TRUE(logged("posid 35 has no slot"));
    tapSlot(tab2, 5);
    EXPECT_EQ(lastShownApp(), "com.example.twentyfive");

    tapTag(tab2, UIDating::kCloseTag);
    UIDating* again = pressMoreApps();
    ASSERT_NE(again, nullptr);
    // From memory and from the icon cache, at once.
    EXPECT_EQ(again->appOf(5), "com.example.five");
    EXPECT_EQ(again->icon(5)->textureName(), cached("five", 40, 30));
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    // Counted over the whole test: three panels were shown after one request for the list.
    EXPECT_EQ(requestsSent(), 1);
}

TEST_F(UIDatingTest, OddItemsReadAsDefaultsAndItemsCountInDocumentOrder) {
    PromoData::setServerBase(server().url("/odd/"));
    startWithButton();
    UIDating* odd = pressMoreApps();
    ASSERT_NE(odd, nullptr);
    ASSERT_TRUE(waitForHttp());
    // Items without usable fields are kept in the list too, with default values in place of what
    // could not be read.
    ASSERT_EQ(PromoData::appList().size(), 4u);
    EXPECT_EQ(odd->appOf(8), "com.example.float");
    EXPECT_EQ(odd->appOf(0), "");  // items without a usable position and name
    // No item names slot 3, so its built-in app stays, unlike slot 0, whose app was replaced by an
    // empty name.
    EXPECT_EQ(odd->appOf(3), UIDating::defaultApp(0, 3));
    EXPECT_TRUE(showsDefault(odd, 0));

    PromoData::forget();
    // Works because the list was forgotten just before: with one still in memory, the new panel
    // would use that and not ask this address.
    PromoData::setServerBase(server().url("/object/"));
    startWithButton();
    UIDating* object = pressMoreApps();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(waitForHttp());
    EXPECT_EQ(object->appOf(2), "com.example.second");
}

// A list of 60,032 small items: the panel reads the first 32 (its slots 0 to 31) off the
// main thread, logs those alone, binds the last of them for each slot and fetches one icon
// per shown slot, whatever the rest of the list asks for.
TEST_F(UIDatingTest, AHugeListIsReadOnlyAsFarAsThePanelCanShow) {
    PromoData::setServerBase(server().url("/many/"));
    startWithButton();
    UIDating* tab1 = pressMoreApps();
    ASSERT_NE(tab1, nullptr);
    // Allows 20 seconds instead of the usual 8, as the answer is far larger than in the other
    // tests.
    ASSERT_TRUE(waitForHttp(20));
    ASSERT_EQ(PromoData::appList().size(), PromoListRead::kMaxItems);
    EXPECT_TRUE(logged("the rest of the list left unread"));
    int itemLines = 0;
    // Reading an item logs one line that starts this way, so counting them shows how many items
    // were read.
    for (const auto& e : events("log"))
        if (e.value("text", "").starts_with("iconurl:")) ++itemLines;
    EXPECT_EQ(itemLines, 32);
    // The first slot, one in the middle and the last one stand for the rest.
    for (int j : {0, 5, 9}) {
        EXPECT_EQ(tab1->appOf(j), "com.example.p" + std::to_string(j)) << j;
        EXPECT_EQ(tab1->icon(j)->textureName(), cached("p" + std::to_string(j), 40, 30)) << j;
    }
    // Slots 0 to 9 of tab 1 but the two hidden ones: eight icons.
    int iconRequests = 0;
    // Icon addresses contain /pic/ and the list's does not, which leaves the list request out of
    // the count.
    for (const auto& e : events("http"))
        if (e.value("url", "").find("/pic/") != std::string::npos) ++iconRequests;
    EXPECT_EQ(iconRequests, 8);
    // Slot 6 is hidden, so no picture was fetched or kept for it.
    EXPECT_FALSE(std::filesystem::exists(cached("p6", 40, 30)));
}

// Addresses the punctuation alone tells apart keep pictures of their own, and a PNG at an
// address without ".png" shows.
TEST_F(UIDatingTest, EachIconShowsItsOwnPicture) {
    PromoData::setServerBase(server().url("/close/"));
    startWithButton();
    UIDating* tab1 = pressMoreApps();
    ASSERT_NE(tab1, nullptr);
    ASSERT_TRUE(waitForHttp());
    // The three pictures differ in size, so a slot that showed a neighbour's picture would fail
    // here.
    EXPECT_EQ(tab1->icon(0)->getContentSize(), (engine::Size{40, 30}));
    EXPECT_EQ(tab1->icon(2)->getContentSize(), (engine::Size{64, 48}));
    EXPECT_EQ(tab1->icon(3)->getContentSize(), (engine::Size{50, 50}));
    EXPECT_NE(tab1->icon(0)->textureName(), tab1->icon(2)->textureName());
    // The ending follows the address, not the content: an address without ".png" gets ".jpg", and
    // the 50 by 50 size above shows that the picture was decoded all the same.
    EXPECT_TRUE(tab1->icon(3)->textureName().ends_with(".jpg"));
}

TEST_F(UIDatingTest, TabsSwitchAndCloseWithTheirHostCodes) {
    // A list that fails keeps the panels at their defaults; this test is about taps and host codes
    // alone.
    PromoData::setServerBase(server().url("/short/"));
    // Uses the real home scene rather than the bare button scene, because the start button under
    // the panel and the scene's own back key handling are part of the test.
    engine::Scene* scene = HomeLayer::createScene(0);
    start(scene);
    UIDating* tab1 = pressMoreApps();
    ASSERT_NE(tab1, nullptr);
    // The panel's picture lies over the home scene's start button: a tap there stays on it.
    tap({480, 50});
    ASSERT_TRUE(sceneEvents().empty());
    tapTag(tab1, UIDating::kTab1Tag);  // the tab shown
    // The same panel object must still be there, and no further code may have gone to the host.
    EXPECT_EQ(panel(), tab1);
    EXPECT_EQ(adCodes(), std::vector<int>{1001});

    tapTag(tab1, UIDating::kTab2Tag);
    EXPECT_EQ(panelCount(), 1);
    EXPECT_EQ(panel()->mode(), 1);
    EXPECT_EQ(panel()->getLocalZOrder(), UIDating::kPanelZ);
    // A tab switch sends 1001 once more and no 1002 in between, so the host does not take it for a
    // close.
    EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1001}));
    tapTag(panel(), UIDating::kTab1Tag);
    EXPECT_EQ(panel()->mode(), 0);

    tapTag(panel(), UIDating::kCloseTag);
    EXPECT_EQ(panelCount(), 0);
    EXPECT_EQ(adCodes(), (std::vector<int>{1001, 1001, 1001, 1002}));

    // The back key closes the panel and still reaches the home scene, whose way out is the host's.
    pressMoreApps();
    // Wipes the calls recorded so far, the 1001 of the panel just opened among them, so the back
    // key's calls stand alone.
    host->clear();
    releaseKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(panelCount(), 0);
    EXPECT_EQ(adCodes(), std::vector<int>{1002});
    EXPECT_EQ(host->callsOf("backButtonClicked").size(), 1u);
    ASSERT_TRUE(waitForHttp());

    std::vector<int> traced;
    // The event log was not wiped along with the host's calls, so it still holds the full run:
    // 1001 for the opening and both switches, 1002 for the close, then 1001 and 1002 for the panel
    // opened again and closed by the back key.
    for (const auto& e : events("host"))
        if (e.value("method", "") == "showOrHideAd") traced.push_back(e.value("arg", 0));
    EXPECT_EQ(traced, (std::vector<int>{1001, 1001, 1001, 1002, 1001, 1002}));
}

TEST_F(UIDatingTest, AListArrivingAfterItsPanelClosedFillsTheListOnly) {
    PromoData::setServerBase(server().url("/late/"));
    startWithButton();
    // The reference keeps the closed panel alive, so that its slots can still be read after the
    // answer has come.
    engine::RefPtr<UIDating> closed = pressMoreApps();
    ASSERT_TRUE(closed);
    closed->goHome();
    ASSERT_TRUE(waitForHttp());
    EXPECT_EQ(PromoData::appList().size(), 9u);
    // The closed panel must stay as it was, although the list behind it has been filled.
    EXPECT_EQ(closed->appOf(5), UIDating::defaultApp(0, 5));
    EXPECT_TRUE(showsDefault(closed.get(), 5));
    EXPECT_TRUE(events("http").size() == 1) << "no icon is fetched for a closed panel";
    // Gives up the test's hold, so that the second half runs without any panel kept by hand.
    closed.reset();

    // Nothing but the request holds this one when its answer comes: its scene is gone.
    PromoData::forget();
    PromoData::setServerBase(server().url("/late/"));
    startWithButton();
    pressMoreApps();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The frames let the scene change take effect and the drain drops what the pool still holds.
    // Without both, something other than the request could keep the panel alive and the case would
    // not be tested.
    frames(2);
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(waitForHttp());
    EXPECT_EQ(PromoData::appList().size(), 9u);

    // Starts the request count afresh, so the 0 below speaks for this last panel alone.
    clearEvents();
    startWithButton();
    UIDating* next = pressMoreApps();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->appOf(5), "com.example.five");
    EXPECT_EQ(requestsSent(), 0);
}

}  // namespace
TEST_F(UIDatingTest, ALayoutWithoutATabOrASlotShowsTheRestAndLogsTheGaps) {
    PromoData::setServerBase("http://127.0.0.1:" + std::to_string(PromoTestServer::refusedPort()) +
                             "/");
    // Takes out widgets 11 and 24, the first tab and slot 3. This has to be in place before the
    // panel is opened, as that is when it looks for its widgets.
    testsupport::DamagedLayout damaged("gmore/dt1.json",
                                       {UIDating::kTab1Tag, UIDating::kFirstSlotTag + 3});
    startWithButton();
    UIDating* shown = pressMoreApps();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(logged("UIDating: the layout has no widget 11 of the kind asked for"));
    EXPECT_TRUE(logged("UIDating: the layout has no widget 24 of the kind asked for"));
    EXPECT_EQ(shown->icon(3), nullptr);
    // Slot 4 keeps its own number: a gap does not move the later slots up. The check also has to
    // stop the test here, since showsDefault uses the icon without asking.
    ASSERT_NE(shown->icon(4), nullptr);
    EXPECT_TRUE(showsDefault(shown, 4));
    // The panel must still close by its own button, or a damaged layout would trap the player in
    // it.
    tapTag(shown, UIDating::kCloseTag);
    EXPECT_EQ(panelCount(), 0);
}

TEST_F(UIDatingTest, ALayoutWithoutItsPictureShowsAnEmptyPanel) {
    PromoData::setServerBase("http://127.0.0.1:" + std::to_string(PromoTestServer::refusedPort()) +
                             "/");
    // Takes out widget 10, the picture, and nothing else by tag; slot 0 is then expected to have
    // no icon either.
    testsupport::DamagedLayout damaged("gmore/dt1.json", {UIDating::kPictureTag});
    startWithButton();
    UIDating* shown = pressMoreApps();
    // The panel still has to open: a missing picture is logged and does not make the creation
    // fail.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(logged("UIDating: the layout has no widget 10 of the kind asked for"));
    EXPECT_EQ(shown->icon(0), nullptr);
}

}  // namespace promotest
