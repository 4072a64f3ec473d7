/*
 * Recognises gzip data by its first two bytes and inflates it with zlib into a vector that grows
 * in steps up to a caller's limit.
 */
#include "engine/render/detail/Gzip.h"

#include <algorithm>

#include <zlib.h>

namespace engine {

bool isGzip(const uint8_t* data, size_t size) {
    return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

bool inflateGzip(const uint8_t* data, size_t size, size_t maxSize, std::vector<uint8_t>& out) {
    z_stream stream{};
    // 16 + MAX_WBITS: expect a gzip header, not a bare zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    out.clear();
    int status = Z_OK;
    while (status == Z_OK) {
        size_t used = out.size();
        size_t grow = std::max<size_t>(size * 2, 64 * 1024);
        if (used >= maxSize) break;
        // Each round offers twice the input size, at least 64 KiB, without passing maxSize.
        // Hitting the limit before the stream ends leaves the status at Z_OK, which returns false.
        out.resize(std::min(maxSize, used + grow));
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the unwritten tail, so the next round appends right after the real bytes.
        out.resize(out.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated input
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

}  // namespace engine
