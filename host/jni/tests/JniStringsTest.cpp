// UTF-8 text of the game to the UTF-16 of Java strings.
#include <gtest/gtest.h>

#include "host/jni/JniStrings.h"

namespace {

TEST(JniStringsTest, EveryCharacterKeepsItsCodePoints) {
    EXPECT_EQ(JniStrings::toUtf16("com.example.app"), u"com.example.app");
    EXPECT_EQ(JniStrings::toUtf16("/sdcard/ünï-此.zip"), u"/sdcard/ünï-此.zip");
    EXPECT_EQ(JniStrings::toUtf16("😀"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(JniStrings::toUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(JniStringsTest, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    for (const Case& c : {Case{"\xC3", u"\uFFFD"},                      // cut short at the end
                          Case{"\xC3(", u"\uFFFD("},                    // bad continuation
                          Case{"\x80x", u"\uFFFDx"},                    // stray continuation
                          Case{"\xC0\xAF", u"\uFFFD\uFFFD"},            // over-long "/"
                          Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
                          Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
                          Case{"\xFF", u"\uFFFD"}}) {
        EXPECT_EQ(JniStrings::toUtf16(c.in), c.out) << c.in;
    }
}

}  // namespace
