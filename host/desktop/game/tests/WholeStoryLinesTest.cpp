// Over the whole story played by the autoplay, in each language, every spoken line is heard to
// its end: the background channel carries the lines, and whatever starts or stops on it cuts
// the line playing there. The lengths are the compiled tree's own, so a line the asset
// compiler made longer than its scene allows shows here; and every line heard is the played
// language's own file.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundDuration.h"
#include "engine/base/Trace.h"
#include "game/core/Navigator.h"
#include "game/core/PlayedLanguage.h"
#include "game/core/SpokenScript.h"
#include "testsupport/AutoplayTest.h"

namespace {

// One frame of the virtual clock: a line may end within the frame that starts the next.
constexpr double kFrame = 1.0 / 60;

class WholeStoryLinesTest : public gametest::AutoplayTest,
                            public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AutoplayTest::SetUp();
        setRunLanguage(GetParam());
        folder_ = SpokenScript::fileIn("", GetParam());
        sink_ = engine::addTraceSink([this](const nlohmann::json& e) {
            if (e.value("ev", "") != "audio") return;
            std::string op = e.value("op", "");
            std::string file = e.value("file", "");
            if (op == "bg_play" || op == "fx_play") checkLanguage(file);
            if (op == "bg_play" || op == "bg_stop") background(op, file, e.value("t", 0.0));
        });
    }
    void TearDown() override {
        engine::removeTraceSink(sink_);
        setRunLanguage("");
        AutoplayTest::TearDown();
    }

    std::vector<std::string> cuts_;
    std::vector<std::string> otherLanguage_;
    int lines_ = 0;

private:
    // The script's name of a sound played: without its language's folder.
    std::string lineOf(const std::string& file) const {
        return file.rfind(folder_, 0) == 0 ? file.substr(folder_.size()) : file;
    }

    void checkLanguage(const std::string& file) {
        std::string line = lineOf(file);
        if (SpokenScript::shared().isSpoken(line) && file != SpokenScript::fileIn(line, GetParam()))
            otherLanguage_.push_back(file);
    }

    struct Line {
        std::string file;
        double start = 0;
        double seconds = 0;
    };

    void background(const std::string& op, const std::string& file, double t) {
        if (line_ && t + kFrame < line_->start + line_->seconds) {
            char heard[96];
            std::snprintf(heard, sizeof heard, " cut after %.2f of %.2f s by ", t - line_->start,
                          line_->seconds);
            cuts_.push_back(line_->file + heard + op + " " + file);
        }
        line_.reset();
        if (op == "bg_play" && SpokenScript::shared().isSpoken(lineOf(file))) {
            line_ = Line{file, t, engine::SoundDuration::instance().secondsOf(file)};
            // A line the readers cannot decode would last 0 s and never be cut.
            if (line_->seconds <= 0) cuts_.push_back(file + " has no length");
            ++lines_;
        }
    }

    int sink_ = -1;
    std::string folder_;
    std::optional<Line> line_;
};

TEST_P(WholeStoryLinesTest, EveryLineIsHeardToItsEndInThePlayedLanguage) {
    start(Navigator::build("IntroduceLayer"));
    ASSERT_TRUE(autoplay());
    EXPECT_TRUE(logged("Autoplay: the story is back on the chapter board"));
    EXPECT_GT(lines_, 40) << "the story's lines were not heard";
    EXPECT_EQ(cuts_, std::vector<std::string>{});
    EXPECT_EQ(otherLanguage_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, WholeStoryLinesTest,
                         ::testing::Values("en", "de", "fr", "es"),
                         [](const auto& run) { return std::string(run.param); });

}  // namespace
