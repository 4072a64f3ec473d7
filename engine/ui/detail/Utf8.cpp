/*
 * Turns UTF-8 bytes into code points, replacing damaged bytes one at a time.
 */
#include "engine/ui/detail/Utf8.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The mask keeps the lead byte's payload bits. For C3 A9, len is 2 and C3 & 1F = 3; the
        // next byte makes it (3 << 6) | 29 = E9, all in hex.
        uint32_t code = len == 1 ? c : c & (0x7f >> len);
        bool ok = len != 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc >> 6) == 2;
            code = (code << 6) | (cc & 0x3f);
        }
        // Overlong forms and surrogates are as broken as a bad byte.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < kMin[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(kReplacementCharacter);
            // Steps over one byte only, so in E2 41 the letter 'A' after the broken lead byte
            // survives.
            ++i;
            continue;
        }
        out.push_back(code);
        i += len;
    }
    return out;
}

}  // namespace engine
