// The privacy and agreement buttons over the home scene.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/promo/UIDtBtn.h"
#include "game/scenes/menus/UIPrivcy.h"
#include "testsupport/GameSceneTest.h"
#include "testsupport/GrownupGateProbe.h"

namespace {

// Sets the fake host's answers, builds the two promotional layers on an empty scene and checks the
// buttons and the host calls.
class UIPrivcyTest : public gametest::GameSceneTest {
protected:
    // The buttons as the home scene builds them: the more-apps button first.
    UIPrivcy* build() {
        engine::Scene* scene = engine::Scene::create();
        UIDtBtn::PopDating(scene);
        UIPrivcy::PopPriv(scene, 1);
        start(scene);
        // Relies on the privacy layer being the last child. The cast gives null if another type is
        // there.
        auto* layer = dynamic_cast<UIPrivcy*>(scene->getChildren().back());
        EXPECT_NE(layer, nullptr);
        // EXPECT records a failure without stopping, so the pointer still needs its own check.
        if (layer) {
            EXPECT_EQ(layer->getLocalZOrder(), UIPrivcy::kLayerZ);
        }
        return layer;
    }
    // Null when the layer has no such button, which is how a withheld agreement is recognised.
    engine::Button* button(UIPrivcy* layer, int tag) {
        return dynamic_cast<engine::Button*>(layer->getChildByTag(tag));
    }
};

TEST_F(UIPrivcyTest, AgreementOfferedByTheHostOrWhenItCannotSay) {
    struct Case {
        bool missing;
        int answer;
        int packageType;
        const char* agreement;  // nullptr: not shown
    };
    // In the first row the host has no such method, which counts as a yes, so its answer of 0 is
    // not used. Package type 1 selects agent1.png; types 0 and 2 both give agent0.png.
    const Case cases[] = {
        {true, 0, 0, "gmore/agent0.png"},
        {false, 1, 1, "gmore/agent1.png"},
        {false, 1, 2, "gmore/agent0.png"},
        {false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 10 + c.packageType);
        // UIDtBtn keeps what the host told it, so without this a later case could still see the
        // package type of an earlier one.
        UIDtBtn::forgetHostValues();
        host->setMissing("IsShowCommAgent", c.missing);
        host->setIntAnswer("IsShowCommAgent", c.answer);
        host->setIntAnswer("getPkgType", c.packageType);
        UIPrivcy* layer = build();
        ASSERT_NE(layer, nullptr);
        engine::Button* privacy = button(layer, UIPrivcy::kPrivacyTag);
        ASSERT_NE(privacy, nullptr);
        EXPECT_EQ(privacy->textureName(), "gmore/pr1.png");
        // On a screen 960 wide the button is centred on the right edge; the agreement sits 60
        // further left, at 900.
        EXPECT_EQ(privacy->getPosition(), (engine::Vec2{960, 30}));
        engine::Button* agreement = button(layer, UIPrivcy::kAgreementTag);
        if (c.agreement) {
            ASSERT_NE(agreement, nullptr);
            EXPECT_EQ(agreement->textureName(), c.agreement);
            EXPECT_EQ(agreement->getPosition(), (engine::Vec2{900, 100}));
        } else {
            EXPECT_EQ(agreement, nullptr);
        }
        engine::Director::getInstance()->reset();
    }
}

TEST_F(UIPrivcyTest, PressesAskTheHostForTheTexts) {
    // Set before build(), because the layer asks the host while it is being created.
    host->setIntAnswer("IsShowCommAgent", 1);
    UIPrivcy* layer = build();
    engine::Button* privacy = button(layer, UIPrivcy::kPrivacyTag);
    // The privacy button's centre sits on the screen edge: press its visible half.
    engine::Vec2 privacyPoint =
        privacy->getPosition() - engine::Vec2{privacy->getContentSize().width / 4, 0};
    // Each asks a grown-up first: wrong answers open neither text.
    tapNode(button(layer, UIPrivcy::kAgreementTag));
    tapNode(gametest::gateAnswer(false));
    // With a picture 80 wide the point is 20 left of the screen edge, at x 940.
    tap(privacyPoint);
    tapNode(gametest::gateAnswer(false));
    // Both presses have reached the gate by now, so an empty list shows that a wrong answer drops
    // the request.
    EXPECT_TRUE(host->callsOf("showCommAgent").empty());
    EXPECT_TRUE(host->callsOf("showPrivcyDlg").empty());

    tapNode(button(layer, UIPrivcy::kAgreementTag));
    tapNode(gametest::gateAnswer(true));
    tap(privacyPoint);
    tapNode(gametest::gateAnswer(true));

    // One call each after two presses per button: the earlier wrong answers were not kept and
    // replayed.
    auto agreement = host->callsOf("showCommAgent");
    ASSERT_EQ(agreement.size(), 1u);
    // The agreement is asked for with 0 and the privacy text with 1, fixed values that do not
    // depend on the button pressed or the picture number.
    EXPECT_EQ(std::get<int>(agreement[0].args.at(0)), 0);
    auto privacyCalls = host->callsOf("showPrivcyDlg");
    ASSERT_EQ(privacyCalls.size(), 1u);
    EXPECT_EQ(std::get<int>(privacyCalls[0].args.at(0)), 1);
    EXPECT_TRUE(logged("UIPrivcy>>>>>>>>>>>>>>>>>> showCommAgent click"));
    EXPECT_TRUE(logged("UIPrivcy>>>>>>>>>>>>>>>>>> click"));
}

}  // namespace
