/*
 * Pins how splitPhrases cuts a line at its punctuation and how long pauseSeconds rests after each
 * kind of cut. Phrases are compared whole, text and pause together.
 */
#include "tools/assetc/sound/Phrases.h"

#include <gtest/gtest.h>

namespace assetc::sound {

// GoogleTest finds this printer by argument-dependent lookup, so it must live in Phrase's
// namespace; the pause prints as its enum number.
void PrintTo(const Phrase& p, std::ostream* out) {
    *out << '"' << p.text << "\" " << static_cast<int>(p.pause);
}

}  // namespace assetc::sound

namespace {

using assetc::sound::Phrase;
using Pause = Phrase::Pause;

TEST(Phrases, LinesSplitAtTheirMarksWithTheRightPause) {
    struct Case {
        const char* line;
        std::vector<Phrase> phrases;
    };
    // A mark stays on the phrase it ends, a run such as "?!" cuts once, and the last phrase has no
    // pause because nothing follows it.
    const Case cases[] = {
        {"Hello!", {{"Hello!", Pause::None}}},
        {"Oh, little T-Rex! Our princess went out.",
         {{"Oh,", Pause::Comma},
          {"little T-Rex!", Pause::Sentence},
          {"Our princess went out.", Pause::None}}},
        {"Wait... What?! Yes; go: now",
         {{"Wait...", Pause::Sentence},
          {"What?!", Pause::Sentence},
          {"Yes;", Pause::Comma},
          {"go:", Pause::Comma},
          {"now", Pause::None}}},
        // Marks inside a word are not a pause.
        {"It is 3.5 metres, or 1,000 steps.",
         {{"It is 3.5 metres,", Pause::Comma}, {"or 1,000 steps.", Pause::None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(assetc::sound::splitPhrases(c.line), c.phrases);
    }
}

TEST(Phrases, SentencesBreatheLongerThanCommas) {
    EXPECT_GT(assetc::sound::pauseSeconds(Pause::Sentence),
              assetc::sound::pauseSeconds(Pause::Comma));
    EXPECT_GT(assetc::sound::pauseSeconds(Pause::Comma), 0);
    EXPECT_EQ(assetc::sound::pauseSeconds(Pause::None), 0);
}

}  // namespace
