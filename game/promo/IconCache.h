#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

// Where fetched icons are kept, and how they are read back and written. Each address has a
// file of its own: the address escaped byte by byte (letters, digits, '.', '-' and '_' as
// they are, every other byte as %XX), so two addresses never share a name and no name
// leaves the folder. It ends in ".png" when the address holds ".png", else ".jpg", as the
// game has always named them; the ending decides nothing else, since icons are decoded by
// what they are.
namespace iconcache {

// Remote icons are shown at 140 x 140: anything above this is refused from its header,
// before a pixel is decoded.
inline constexpr engine::ImageLimits kIconLimits{1024, 1024LL * 1024};
// A cached file larger than the network's body cap was not written by the game.
inline constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

// The cache file of `address` in `folder` (ending in '/'); "" for an empty address, an
// empty folder, or an address too long for a file name (then it is fetched, not kept).
std::string pathFor(const std::string& folder, const std::string& address);

// Writes `bytes` whole or not at all: a temporary file beside the target, renamed over it,
// so a kill mid-write never leaves a short icon that later runs would take for the picture.
bool save(const std::string& path, const std::vector<char>& bytes);

// A decoded icon and, when it could not be, why. Made on the network's worker thread.
struct Decoded {
    std::shared_ptr<engine::Image> image;
    std::string why;
};
Decoded decode(const uint8_t* data, size_t size);

}  // namespace iconcache
