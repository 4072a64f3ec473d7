#pragma once

#include <string>

// Scrambles short texts and integers with a repeating-key XOR so they do not show in the
// clear. The routine is its own inverse: scrambling twice with one key gives the text back.
class EncrytionUtil {
public:
    // Eight ASCII letters, fixed at build time (LUMAFIELD_CIPHER_KEY). Data scrambled with
    // one key reads back only with the same key.
    static const char* const key;

    // A byte that would become zero keeps its key byte instead, so the output never holds a
    // zero byte; only a zero byte in the input does not survive a round trip.
    static std::string encryt(std::string text, const char* key);
    static std::string encrytString(const std::string& text);
    static std::string encrytInt(int value);
    // Leading decimal digits of the unscrambled text, as atoi reads them; 0 when there are none.
    static int decrytInt(const std::string& scrambled);
};
