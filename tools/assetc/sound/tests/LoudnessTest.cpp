#include "tools/assetc/sound/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using assetc::sound::Loudness;
using assetc::sound::measureLoudness;

constexpr int kRate = 48000;

// `seconds` of a 997 Hz sine peaking at `dbfs` (the standard's 1 kHz tone, off the sample
// grid so the peaks between samples show).
void appendSine(std::vector<float>& samples, double seconds, double dbfs) {
    double amplitude = std::pow(10.0, dbfs / 20);
    size_t start = samples.size();
    size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n; ++i) {
        samples.push_back(static_cast<float>(
            amplitude * std::sin(2 * M_PI * 997.0 * static_cast<double>(start + i) / kRate)));
    }
}

void appendSilence(std::vector<float>& samples, double seconds) {
    samples.insert(samples.end(), static_cast<size_t>(seconds * kRate), 0.0f);
}

TEST(Loudness, ReferenceSinesReadTheirLevelAsDualMono) {
    // A mono sound plays on both speakers: the tone reads as the same tone on both channels
    // of a stereo file, -20 dBFS as -20 LUFS.
    for (double dbfs : {-20.0, -23.0, -30.0, -6.0}) {
        SCOPED_TRACE(dbfs);
        std::vector<float> samples;
        appendSine(samples, 5, dbfs);
        Loudness l;
        ASSERT_TRUE(measureLoudness(samples, kRate, l));
        EXPECT_NEAR(l.lufs, dbfs, 0.1);
        EXPECT_NEAR(l.truePeakDb, dbfs, 0.1);
        EXPECT_NEAR(l.seconds, 5, 1e-9);
    }
}

TEST(Loudness, GatesLeaveOutSilenceAndTheQuietTail) {
    struct Case {
        const char* what;
        double tailDbfs;  // after 10 s of the tone at -20 dBFS, 10 s of this (0: silence)
        double expected;
    };
    const Case cases[] = {
        // Under the absolute gate (-70 LUFS): as if the tone were alone.
        {"digital silence", 0, -20},
        {"a hiss at -80 dBFS", -80, -20},
        // Over the absolute gate but 30 LU under the tone: the relative gate drops it too,
        // where an ungated mean would read -23.0.
        {"a murmur at -50 dBFS", -50, -20},
        // Within 10 LU of the tone: it counts, and the tone and the tail share the blocks.
        {"a second voice at -24 dBFS", -24, -21.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples;
        appendSine(samples, 10, -20);
        if (c.tailDbfs == 0) {
            appendSilence(samples, 10);
        } else {
            appendSine(samples, 10, c.tailDbfs);
        }
        Loudness l;
        ASSERT_TRUE(measureLoudness(samples, kRate, l));
        // The blocks across the change hold some of each.
        EXPECT_NEAR(l.lufs, c.expected, 0.1);
    }
}

TEST(Loudness, ShortSoundReadsItsOwnLevelAndSilenceReadsNothing) {
    std::vector<float> click;
    appendSine(click, 0.1, -20);  // a quarter of one measuring block
    Loudness l;
    ASSERT_TRUE(measureLoudness(click, kRate, l));
    EXPECT_NEAR(l.lufs, -20, 0.2);

    std::vector<float> silence;
    appendSilence(silence, 1);
    EXPECT_FALSE(measureLoudness(silence, kRate, l));
    EXPECT_FALSE(measureLoudness({}, kRate, l));
}

}  // namespace
