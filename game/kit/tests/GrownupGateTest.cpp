// The grown-up gate on an empty stage: its sums, the right and the wrong answer, a tap
// beside the card, and that nothing under it can be pressed while it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/kit/GrownupGate.h"
#include "game/kit/LabelButton.h"
#include "testsupport/GrownupGateProbe.h"
#include "testsupport/StageTest.h"

namespace {

using gametest::gateAnswer;
using gametest::openGate;

// Every test opens its gate through ask(), whose callback counts in `passed`, and runs a frame
// before tapping. A closed gate is seen as openGate() returning null, a refused one as `passed`
// staying 0.
class GrownupGateTest : public gametest::StageTest {
protected:
    int passed = 0;
    GrownupGate* ask() {
        return GrownupGate::open([this] { ++passed; });
    }
};

TEST_F(GrownupGateTest, EverySumHasFourDistinctAnswersFromTenToTwentyOneOfThemRight) {
    std::set<int> sums;
    // Seeds 0 to 499 must be enough to meet all eleven sums, which the count after the loop
    // demands; a shorter range may miss one.
    for (uint32_t seed = 0; seed < 500; ++seed) {
        GrownupGate::Question q = GrownupGate::makeQuestion(seed);
        SCOPED_TRACE(q.text());
        EXPECT_GE(q.a, 2);
        EXPECT_GE(q.b, 2);
        EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.sum()), 1);
        // The set drops repeats: answers 12, 15, 12, 18 would leave three and fail.
        std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), 4u);
        for (int answer : q.answers) {
            EXPECT_GE(answer, 10);
            EXPECT_LE(answer, 20);
        }
        EXPECT_EQ(q.text(), std::to_string(q.a) + " + " + std::to_string(q.b) + " = ?");
        sums.insert(q.sum());
    }
    // Each sum is one of its own answers, all held to 10..20, so at most 20 - 10 + 1 = 11 can
    // occur and a count of 11 means none is missing.
    EXPECT_EQ(sums.size(), 11u);  // every sum from 10 to 20 comes up
}

TEST_F(GrownupGateTest, ItShowsTheSumAndFourNumberedAnswers) {
    GrownupGate* gate = ask();
    ASSERT_NE(gate, nullptr);
    frames(1);
    std::vector<engine::Node*> found;
    // A std::function, because the lambda calls itself by name. It records a node before its
    // children, and the checks below rely on that order: the question first, then the answers as
    // in `answers`.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (n->getName() == "gate_question" || n->getName() == "gate_answer") found.push_back(n);
        for (engine::Node* c : n->getChildren()) walk(c);
    };
    walk(gate);
    // Stops the test here if a node is missing, since found[0] is read next.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0]->shownText(), gate->question().text());
    for (size_t i = 1; i < found.size(); ++i)
        EXPECT_EQ(found[i]->shownText(), std::to_string(gate->question().answers[i - 1]));
    // Large enough for a finger, and inside the screen.
    for (size_t i = 1; i < found.size(); ++i) {
        engine::Vec2 centre = centreOf(found[i]);
        EXPECT_GE(found[i]->getContentSize().width, 100);
        EXPECT_GT(centre.x, 0);
        EXPECT_LT(centre.x, 960);
    }
}

TEST_F(GrownupGateTest, TheRightAnswerLetsThroughOnceAndCloses) {
    ask();
    frames(1);
    tapNode(gateAnswer(true));
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(openGate(), nullptr);
    // More frames after closing, so that a late second call of the callback would be counted.
    frames(2);
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownupGateTest, AWrongAnswerOrATapBesideTheCardClosesItAndLetsNothingThrough) {
    // Both rounds share one stage and `passed` is not reset, so the second round also needs the
    // first gate gone and its callback still uncalled.
    for (bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside" : "wrong");
        ask();
        frames(1);
        if (beside)
            tap({20, 20});
        else
            tapNode(gateAnswer(false));
        EXPECT_EQ(openGate(), nullptr);
        EXPECT_EQ(passed, 0);
    }
}

TEST_F(GrownupGateTest, NothingUnderTheGateCanBePressed) {
    auto* under = engine::Button::create("grownup/answer.png");
    int pressed = 0;
    under->addTouchEventListener([&](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::Ended) ++pressed;
    });
    under->setPosition(60, 60);
    stage->addChild(under);
    ask();
    frames(1);
    tap({60, 60});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(openGate(), nullptr);  // that tap was beside the card
    // The same point again, now with the gate gone: this shows the button was within reach, so the
    // 0 above came from the gate.
    tap({60, 60});
    EXPECT_EQ(pressed, 1);
}

}  // namespace
