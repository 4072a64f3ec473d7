/*
 * Turns UTF-8 into Java strings by decoding one code point at a time, writing it as one or two
 * UTF-16 units, and handing the units to the VM with their count.
 */
#include "host/jni/JniStrings.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and moves past it; malformed input gives U+FFFD and skips
// one byte, so decoding always makes progress.
char32_t decode(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    // The last continuation byte sits at i + extra and must lie inside the string: a lone C3 at
    // the end has extra 1 and is replaced.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps only the payload bits of the lead byte: five, four or three for one, two or three
    // continuation bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects over-long forms, values past the Unicode range and surrogates. C0 AF decodes to
    // 0x2F, below the 0x80 minimum for two bytes, so it is refused.
    bool valid = cp >= kMinimum[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!valid) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

}  // namespace

std::u16string JniStrings::toUtf16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decode(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

jstring JniStrings::newString(JNIEnv* env, const std::string& utf8) {
    std::u16string text = toUtf16(utf8);
    // The length is passed explicitly, so a zero character inside the text does not end the
    // string. The result is null, with an exception pending, if the VM cannot make the string.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                          static_cast<jsize>(text.size()));
}
