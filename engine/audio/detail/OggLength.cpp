#include "engine/audio/detail/OggLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::detail {

namespace {

// An Ogg page: "OggS", version, flags, granule position (8 bytes), serial, sequence, checksum,
// the number of segments, then one length byte per segment and the segments themselves.
constexpr size_t pageHeader = 27;

uint64_t littleEndian(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// The page at `at`, whole within the file: its size, else 0.
size_t wholePage(const std::vector<unsigned char>& file, size_t at) {
    if (at + pageHeader > file.size() || std::memcmp(&file[at], "OggS", 4) != 0) return 0;
    const size_t segments = file[at + 26];
    if (at + pageHeader + segments > file.size()) return 0;
    size_t size = pageHeader + segments;
    for (size_t i = 0; i < segments; ++i) size += file[at + pageHeader + i];
    return at + size <= file.size() ? size : 0;
}

}  // namespace

std::optional<double> oggVorbisSeconds(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The identification header: packet type 1, "vorbis", version, channels, rate.
    const size_t first = wholePage(file, 0);
    const size_t body = first ? pageHeader + file[26] : 0;
    if (!first || first - body < 16 || std::memcmp(&file[body], "\x01vorbis", 7) != 0) {
        why = "not a whole Ogg Vorbis stream";
        return std::nullopt;
    }
    const uint64_t rate = littleEndian(&file[body + 12], 4);
    // The last page: the last "OggS" from which a whole page runs to the end of the file.
    for (size_t at = file.size() - pageHeader + 1; at-- > 0;) {
        if (file[at] != 'O' || wholePage(file, at) != file.size() - at) continue;
        const uint64_t granule = littleEndian(&file[at + 6], 8);
        if (at == 0 || rate == 0 || granule == UINT64_MAX) break;
        return double(granule) / double(rate);
    }
    why = "no length in the stream";
    return std::nullopt;
}

}  // namespace engine::detail
