/*
 * Tests sound levelling from both sides: bringing one file to the loudness of its kind, and
 * checking a finished tree for sounds that are off. The inputs are made by running sox, which must
 * be installed, and their loudness is known beforehand from the gain of the tone. The first test
 * normalises a tone and measures the written file again. The tree tests lay out sounds with a
 * matching report, then compare the problem texts that come back.
 */
#include "tools/assetc/Process.h"
#include "tools/assetc/sound/SoundLevels.h"
#include "tools/assetc/sound/SoundReport.h"
#include "tools/assetc/sound/SoundTools.h"
#include "tools/assetc/sound/TreeLevels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using assetc::sound::Loudness;
using assetc::sound::ScratchDir;
using assetc::sound::SoundKind;

// Two seconds of a 997 Hz tone peaking at `dbfs` (so reading `dbfs` LUFS), with a click
// peaking at `clickDbfs` in the middle when it is given.
void writeTone(const fs::path& file, double dbfs, double clickDbfs = 0) {
    fs::create_directories(file.parent_path());
    fs::path tone = file;
    tone += ".tone.wav";
    // A failed ASSERT in this helper returns from the helper alone; the calling test is marked
    // failed but runs on without a usable file.
    ASSERT_TRUE(
        assetc::runProcess({"sox", "-n", "-r", "22050", "-c", "1", "-b", "16", tone.string(),
                            "synth", "2", "sine", "997", "gain", std::to_string(dbfs)})
            .ok());
    // Zero stands for no click, so a click at exactly 0 dBFS cannot be asked for.
    if (clickDbfs == 0) {
        fs::rename(tone, file);
        return;
    }
    fs::path click = file;
    click += ".click.wav";
    // One second of silence, 0.004 s of click and 0.996 s of silence make 2 s, the length of the
    // tone.
    ASSERT_TRUE(assetc::runProcess({"sox", "-n", "-r", "22050", "-c", "1", "-b", "16",
                                    click.string(), "synth", "0.004", "square", "300", "gain",
                                    std::to_string(clickDbfs), "pad", "1", "0.996"})
                    .ok());
    // Left to itself, sox scales mixed inputs down by their number; -v 1 keeps tone and click at
    // the levels asked for.
    ASSERT_TRUE(assetc::runProcess({"sox", "-m", "-v", "1", tone.string(), "-v", "1",
                                    click.string(), file.string()})
                    .ok());
    fs::remove(tone);
    fs::remove(click);
}

Loudness measure(const fs::path& file) {
    Loudness l;
    std::string error;
    EXPECT_TRUE(assetc::sound::measureFileLoudness(file, file.string(), l, error)) << error;
    return l;
}

TEST(SoundLevels, EachKindIsBroughtToItsLevelUnderTheCeiling) {
    struct Case {
        const char* what;
        SoundKind kind;
        double toneDbfs, clickDbfs;
        double minLufs, maxLufs;
    };
    // The upper bound of -22.5 for the effect with a click lies below the plain effect's -22.2, so
    // that case passes only if loudness was given up. Raising -30 to -22 would lift the -3 click
    // by 8 dB to +5 dBFS.
    const Case cases[] = {
        {"a quiet line is raised", SoundKind::Speech, -40, 0, -18.2, -17.8},
        {"a loud line is lowered", SoundKind::Speech, -4, 0, -18.2, -17.8},
        // The click would peak at +9 dBFS: the limiter holds it, the line keeps its level.
        {"a line with a click", SoundKind::Speech, -30, -3, -18.2, -17.8},
        {"an effect", SoundKind::Effect, -6, 0, -22.2, -21.8},
        // An effect keeps its attack and sits lower instead.
        {"an effect with a click", SoundKind::Effect, -30, -3, -40, -22.5},
        {"a tune", SoundKind::Music, -10, 0, -19.2, -18.8},
    };
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path in = scratch.path() / "in.wav";
        fs::path out = scratch.path() / "out.wav";
        writeTone(in, c.toneDbfs, c.clickDbfs);
        Loudness result;
        std::string error;
        ASSERT_TRUE(assetc::sound::normaliseLoudness(in, out, c.kind, 0, "fixture", result, error))
            << error;
        Loudness read = measure(out);
        EXPECT_NEAR(read.lufs, result.lufs, 0.01);
        EXPECT_GE(read.lufs, c.minLufs);
        EXPECT_LE(read.lufs, c.maxLufs);
        EXPECT_LE(read.truePeakDb, assetc::sound::kBuildPeakDbtp);
    }
}

class TreeLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.ok()); }

    // A tree of three lines at -18 LUFS, an effect at -22 and a tune at -19, plus `extra`.
    std::vector<std::string> check(const std::string& extraName, SoundKind extraKind,
                                   double extraDbfs, double extraClick = 0) {
        fs::path tree = scratch_.path() / "tree";
        // Starts empty each time, since a sound left from an earlier call might have no row in the
        // new report.
        fs::remove_all(tree);
        std::string report = "file\tkind\n";
        auto add = [&](const std::string& name, SoundKind kind, double dbfs, double click) {
            writeTone(tree / name, dbfs, click);
            report += name + "\t" + assetc::sound::kindName(kind) + "\n";
        };
        // Three equal lines pin the speech median: with a fourth at -14.5 the sorted levels are
        // -18, -18, -18, -14.5, and the median stays -18.
        add("snd/a.wav", SoundKind::Speech, -18, 0);
        add("snd/b.wav", SoundKind::Speech, -18, 0);
        add("snd/c.wav", SoundKind::Speech, -18, 0);
        add("snd/ding.wav", SoundKind::Effect, -22, 0);
        add("snd/tune.wav", SoundKind::Music, -19, 0);
        if (!extraName.empty()) add(extraName, extraKind, extraDbfs, extraClick);
        fs::create_directories(tree / ".assetc");
        // The temporary stream closes at the end of this statement, so the report is on disk
        // before the check reads it.
        std::ofstream(tree / assetc::sound::kSoundReport) << report;
        return assetc::sound::checkSoundLevels(tree, 2);
    }

    ScratchDir scratch_;
};

TEST_F(TreeLevelsTest, TreeAtItsLevelsPasses) {
    EXPECT_EQ(check("", SoundKind::Speech, 0), std::vector<std::string>{});
}

TEST_F(TreeLevelsTest, EachSoundOffItsLevelIsNamedWithItsFigures) {
    struct Case {
        const char* what;
        SoundKind kind;
        double dbfs, click;
        std::string expected;
    };
    const Case cases[] = {
        {"a line too loud", SoundKind::Speech, -14.5, 0,
         "snd/x.wav: spoken line at -14.50 LUFS, more than 1 LU from the lines' median -18.00"},
        {"a line too quiet", SoundKind::Speech, -20, 0, "snd/x.wav: spoken line at -20.00 LUFS"},
        {"an effect nearly as loud as the speech", SoundKind::Effect, -20, 0,
         "snd/x.wav: effect at -20.00 LUFS, less than 3 LU under the speech"},
        {"a tune over the speech", SoundKind::Music, -17, 0,
         "snd/x.wav: tune at -17.00 LUFS, over the speech"},
        {"a peak over the ceiling", SoundKind::Effect, -30, -0.5, "snd/x.wav: true peak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems = check("snd/x.wav", c.kind, c.dbfs, c.click);
        // Exactly one problem also shows that the five sounds at their levels are not blamed for
        // the odd one.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        // rfind with position 0 matches only at the start, so an expected text may stop before
        // figures that are not fixed here.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

TEST_F(TreeLevelsTest, SoundsTheReportDoesNotKnowAreProblems) {
    check("", SoundKind::Speech, 0);
    fs::path tree = scratch_.path() / "tree";
    writeTone(tree / "snd/stray.mp3.wav", -18);
    std::vector<std::string> problems = assetc::sound::checkSoundLevels(tree, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "snd/stray.mp3.wav: not in .assetc/sounds.tsv (not made by the builder)");

    // With no report there is one problem for the report itself, not one for each of the six
    // sounds in the tree.
    fs::remove(tree / assetc::sound::kSoundReport);
    problems = assetc::sound::checkSoundLevels(tree, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("missing or damaged"), std::string::npos);
}

}  // namespace
