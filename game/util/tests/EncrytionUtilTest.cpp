/*
 * Checks a reversible XOR scrambling of text and integers. The same function scrambles and
 * restores, so the tests mostly apply it twice and compare with the start. The string and integer
 * helpers are tested on top of it with the built-in key, and fixed examples pin down the exact
 * bytes, the missing-key cases and the number parsing.
 */
#include "game/util/EncrytionUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string randomText(std::mt19937& random, size_t maxLength) {
    std::uniform_int_distribution<size_t> length(1, maxLength);
    // Zero is left out because it can't survive a round trip: XOR turns it into the key byte, and
    // a byte equal to the key byte then stays as it is. In a key it would also end the C string
    // early.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text(length(random), ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    return text;
}

TEST(EncrytionUtil, KeyIsEightLetters) {
    // An assertion that stops the test, since the loop below would read past the end of a shorter
    // key.
    ASSERT_EQ(std::strlen(EncrytionUtil::key), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(std::isalpha(EncrytionUtil::key[i])) << i;
}

TEST(EncrytionUtil, XorsWithTheRepeatingKeyAndNeverWritesZero) {
    // 'A' is 0x41 and 'a' is 0x61, so the XOR is 0x20. On the next line the one-byte key is used
    // again for each character: 0x42 ^ 0x61 is 0x23.
    EXPECT_EQ(EncrytionUtil::encryt("AB", "ab"), "\x20\x20");
    EXPECT_EQ(EncrytionUtil::encryt("ABC", "a"), "\x20\x23\x22");
    // A byte equal to its key byte keeps the key byte rather than becoming zero.
    EXPECT_EQ(EncrytionUtil::encryt("xay", "xyz"), std::string("x\x18\x03"));
    EXPECT_EQ(EncrytionUtil::encryt("x", "x"), "x");
}

// Any text without zero bytes survives a round trip, keeps its length and never holds a zero.
TEST(EncrytionUtil, RoundTripsRandomTexts) {
    // The fixed seed repeats the same sequence on a given standard library, so a reported trial
    // number can be run again.
    std::mt19937 random(20240611u);
    for (int trial = 0; trial < 5000; ++trial) {
        std::string text = randomText(random, 80);
        std::string key = trial % 2 == 0 ? EncrytionUtil::key : randomText(random, 12);
        std::string scrambled = EncrytionUtil::encryt(text, key.c_str());
        ASSERT_EQ(scrambled.size(), text.size());
        ASSERT_EQ(scrambled.find('\0'), std::string::npos);
        ASSERT_EQ(EncrytionUtil::encryt(scrambled, key.c_str()), text) << "trial " << trial;
    }
}

TEST(EncrytionUtil, EncrytStringUsesTheBuiltInKey) {
    const std::string text = "gz_task_idx=4";
    EXPECT_EQ(EncrytionUtil::encrytString(text), EncrytionUtil::encryt(text, EncrytionUtil::key));
    // Must differ: '_' and '=' are not letters, so they never equal a byte of the built-in key and
    // are changed.
    EXPECT_NE(EncrytionUtil::encrytString(text), text);
    EXPECT_EQ(EncrytionUtil::encrytString(EncrytionUtil::encrytString(text)), text);
}

TEST(EncrytionUtil, EmptyInputNullKeyAndEmptyKey) {
    EXPECT_EQ(EncrytionUtil::encryt("", "abcdefgh"), "");
    // A null key gives an empty result, while an empty key returns the text unchanged.
    EXPECT_EQ(EncrytionUtil::encryt("text", nullptr), "");
    EXPECT_EQ(EncrytionUtil::encryt("text", ""), "text");
    EXPECT_EQ(EncrytionUtil::encrytString(""), "");
}

TEST(EncrytionUtil, IntegersRoundTripIncludingTheExtremes) {
    const int values[] = {0, 1, -1, 9, 10, 123456789, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (int value : values) {
        std::string scrambled = EncrytionUtil::encrytInt(value);
        EXPECT_NE(scrambled, std::to_string(value));
        EXPECT_EQ(EncrytionUtil::decrytInt(scrambled), value) << value;
    }
    std::mt19937 random(7u);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    for (int trial = 0; trial < 2000; ++trial) {
        int value = any(random);
        ASSERT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytInt(value)), value);
    }
}

TEST(EncrytionUtil, DecrytIntReadsLeadingDigitsLikeAtoi) {
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytString("42abc")), 42);
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytString("abc")), 0);
    EXPECT_EQ(EncrytionUtil::decrytInt(""), 0);
    // Beyond the int range the value is clamped instead of being undefined.
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytString("99999999999")), INT_MAX);
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytString("-99999999999")), INT_MIN);
}

}  // namespace
