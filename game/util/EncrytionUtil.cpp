/*
 * XORs text with a key that starts over whenever it runs out. Integers travel as decimal text
 * through the same routine as strings, and decrytInt() runs it once more before parsing the
 * digits.
 */
#include "game/util/EncrytionUtil.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr bool isEightLetters(const char* text) {
    for (int i = 0; i < 8; ++i) {
        char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    // A shorter key already fails at its terminator inside the loop, so this index is never past
    // the end.
    return text[8] == '\0';
}

static_assert(isEightLetters(LUMAFIELD_CIPHER_KEY),
              "LUMAFIELD_CIPHER_KEY must be eight ASCII letters");

// atoi's reading without its undefined overflow: out-of-range values are clamped.
int parseLeadingInt(const char* text) {
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

const char* const EncrytionUtil::key = LUMAFIELD_CIPHER_KEY;

std::string EncrytionUtil::encryt(std::string text, const char* key) {
    if (text.empty() || key == nullptr) return "";
    size_t keyLength = std::strlen(key);
    size_t j = 0;
    for (char& c : text) {
        if (j >= keyLength) j = 0;
        // With an empty key this reads the terminator, so the text is left as it was.
        char keyByte = key[j];
        c = static_cast<char>(c ^ keyByte);
        // Text byte 'a' under key byte 'a' gives zero and is stored as 'a'; the second pass does
        // the same, so 'a' comes back.
        if (c == '\0') c = keyByte;
        ++j;
    }
    return text;
}

std::string EncrytionUtil::encrytString(const std::string& text) { return encryt(text, key); }

std::string EncrytionUtil::encrytInt(int value) {
    // The longest int, -2147483648, needs 11 characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return encryt(text, key);
}

int EncrytionUtil::decrytInt(const std::string& scrambled) {
    return parseLeadingInt(encryt(scrambled, key).c_str());
}
