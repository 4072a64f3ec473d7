/*
 * Reads just enough of a PNG or JPEG to learn its format and size, and separately walks a PNG's
 * chunks to check that they fit the data. Both size readers write their results only on success,
 * so peekImageSize can try one after the other.
 */
#include "engine/render/detail/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
int bigEndian16(const uint8_t* p) { return p[0] << 8 | p[1]; }

bool peekPng(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    // Clamping keeps a width above the int range positive and huge, so a later limit check still
    // sees it as too large.
    width = w > 0x7fffffff ? 0x7fffffff : int(w);
    height = h > 0x7fffffff ? 0x7fffffff : int(h);
    return true;
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
bool peekJpeg(const uint8_t* data, size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
    size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xff) return false;
        uint8_t marker = data[pos + 1];
        if (marker == 0xff) {
            ++pos;
            continue;
        }  // fill byte
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        int length = bigEndian16(data + pos + 2);
        bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // Marker, length and precision take five bytes, then height and width two each.
            if (pos + 9 > size) return false;
            height = bigEndian16(data + pos + 5);
            width = bigEndian16(data + pos + 7);
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed. A segment at 2
        // with length 16 puts the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return false;
        pos += 2 + size_t(length);
    }
    return false;
}

}  // namespace

bool pngChunksInside(const uint8_t* data, size_t size) {
    constexpr size_t kSignature = 8, kFraming = 12;  // length, type, checksum
    size_t pos = kSignature;
    while (pos + kFraming <= size) {
        size_t length = bigEndian32(data + pos);
        // The loop condition guarantees that this subtraction cannot wrap, whereas adding a huge
        // length to pos could where size_t has 32 bits.
        if (length > size - pos - kFraming) return false;
        // Whatever follows the end chunk is not looked at.
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        pos += kFraming + length;
    }
    return false;
}

bool peekImageSize(const uint8_t* data, size_t size, ImageFormat& format, int& width, int& height) {
    if (peekPng(data, size, width, height)) {
        format = ImageFormat::Png;
        return true;
    }
    if (peekJpeg(data, size, width, height)) {
        format = ImageFormat::Jpeg;
        return true;
    }
    return false;
}

}  // namespace engine
