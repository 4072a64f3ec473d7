/*
 * Checks how the model copies strings into its fixed-size text fields. A table of inputs drives
 * the title setter: a new model per case gets its url filled, takes the text, and is compared with
 * a byte prefix of the input.
 */
#include "game/util/DBModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TruncationCase {
    const char* label;
    std::string text;
    size_t expectedLength;
};

std::string repeat(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// UTF-8 bytes after a lead byte have the form 10xxxxxx: 0xA9 & 0xC0 gives 0x80, while the lead
// byte 0xC3 gives 0xC0.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The title holds 254 bytes of text plus the terminator; a cut never splits a character.
TEST(DBModel, TitleIsCutAtACharacterBoundaryAndStaysTerminated) {
    // Lengths count bytes, not characters: 254 holds exactly 127 two-byte characters but only 84
    // three-byte ones (252), as the 85th would end at byte 255.
    const TruncationCase cases[] = {
        {"fits exactly", std::string(254, 'a'), 254},
        {"one byte over", std::string(255, 'a'), 254},
        {"far over", std::string(1000, 'a'), 254},
        {"two-byte characters", repeat("\xC3\xA9", 200), 254},
        {"three-byte characters", repeat("\xE6\xA3\xAE", 100), 252},
        {"four-byte characters", repeat("\xF0\x9F\x90\x9F", 100), 252},
        {"ascii then a split emoji", std::string(252, 'a') + "\xF0\x9F\x90\x9F", 252},
        {"empty", "", 0},
    };
    for (const TruncationCase& c : cases) {
        DBModel model;
        std::memset(model.url, 'u', sizeof model.url - 1);
        model.setTitle(c.text);
        size_t length = std::strlen(model.title);
        EXPECT_EQ(length, c.expectedLength) << c.label;
        EXPECT_EQ(std::string(model.title), c.text.substr(0, length)) << c.label;
        if (length < c.text.size()) {
            // This is the first byte left out; a continuation byte here would mean its character
            // was split.
            EXPECT_FALSE(isContinuation(static_cast<unsigned char>(c.text[length]))) << c.label;
        }
        // The neighbouring field is untouched by the copy.
        EXPECT_EQ(model.url[0], 'u') << c.label;
    }
}

TEST(DBModel, UrlKeepsUpTo256Bytes) {
    DBModel model;
    model.setUrl(std::string(256, 'x'));
    EXPECT_EQ(std::strlen(model.url), 256u);
    model.setUrl(std::string(300, 'y'));
    EXPECT_EQ(std::string(model.url), std::string(256, 'y'));
}

}  // namespace
