/*
 * Serves pictures and sheet frames from a built tree. Whole files are decoded on first request and
 * kept; the first frame lookup indexes every plist, and later lookups turn a name into a picture
 * path and rectangle, then load that picture. Returned regions borrow surfaces owned by this
 * object, so they must not outlive it.
 */
#include "tools/assetc/TreePictures.h"

#include "tools/assetc/BuildUnit.h"
#include "tools/assetc/FileIo.h"
#include "tools/assetc/PictureWriter.h"
#include "tools/assetc/PlistWriter.h"

namespace assetc {

namespace {

std::string restore(std::string bytes, PictureKind kind) {
    if (bytes.empty()) return bytes;
    int magic = kind == PictureKind::ObfuscatedPng ? 0x89 : 0xff;
    // A PNG starting with 0x8c gives shift 3, so 253 is passed on; 3 + 253 wraps to 0 in a byte.
    // The added 256 keeps the difference from going negative.
    int shift = (static_cast<unsigned char>(bytes[0]) - magic + 256) % 256;
    return shiftBytes(std::move(bytes), 256 - shift);
}

// The frame's rectangle, when it lies inside the picture.
PictureRegion inside(PictureRegion whole, const SDL_Rect& r) {
    // A null whole fails first, before its size is read.
    if (!whole || r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > whole.surface->w ||
        r.y + r.h > whole.surface->h) {
        return {};
    }
    return PictureRegion{whole.surface, r};
}

}  // namespace

TreePictures::TreePictures(std::filesystem::path tree) : tree_(std::move(tree)) {}

PictureRegion TreePictures::file(const std::string& runtimePath) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = loaded_.find(runtimePath);
    if (it == loaded_.end()) {
        Surface s;
        PictureKind kind = pictureKindOf(runtimePath);
        if (kind != PictureKind::Unknown && isSafeRelativePath(runtimePath)) {
            auto bytes = readFile(tree_ / runtimePath);
            if (bytes &&
                (kind == PictureKind::ObfuscatedPng || kind == PictureKind::ObfuscatedJpeg)) {
                *bytes = restore(std::move(*bytes), kind);
            }
            if (bytes) s = decodePicture(*bytes);
        }
        // Failures are stored as null too, so a missing or broken picture is not read again.
        // Entries are never removed, which keeps handed-out surface pointers valid.
        it = loaded_.emplace(runtimePath, std::move(s)).first;
    }
    SDL_Surface* s = it->second.get();
    return s ? PictureRegion{s, SDL_Rect{0, 0, s->w, s->h}} : PictureRegion{};
}

// Releases the mutex before the callers reach file(), which locks it again; calling file() from in
// here would deadlock. After this pass the index is not written again, so lookups read it without
// the lock.
void TreePictures::indexFrames() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (indexed_) return;
    indexed_ = true;
    for (const auto& path : filesBelow(tree_)) {
        if (path.extension() != ".plist") continue;
        auto text = readFile(path);
        auto plist = text ? readPlist(*text) : std::nullopt;
        if (!plist) continue;
        std::string picture;
        // The order decides when several pictures share a stem: a.png wins over a.jpg.
        for (const char* ext : {".png", ".ruvex", ".jpg", ".rxjpg"}) {
            auto candidate = std::filesystem::path(path).replace_extension(ext);
            if (std::filesystem::is_regular_file(candidate)) {
                picture = candidate.lexically_relative(tree_).generic_string();
                break;
            }
        }
        if (picture.empty()) continue;
        std::string plistPath = path.lexically_relative(tree_).generic_string();
        for (const auto& [name, r] : plist->frames) {
            FrameRef ref{picture, SDL_Rect{r.x, r.y, r.width, r.height}};
            // emplace keeps the first sheet's frame for a repeated name, while the per-sheet map
            // below holds every sheet's own.
            frames_.emplace(name, ref);
            bySheet_[plistPath][name] = ref;
        }
    }
}

PictureRegion TreePictures::frame(const std::string& name) {
    indexFrames();
    auto it = frames_.find(name);
    if (it == frames_.end()) return {};
    return inside(file(it->second.picture), it->second.rect);
}

PictureRegion TreePictures::frameOf(const std::string& plistPath, const std::string& name) {
    indexFrames();
    auto sheet = bySheet_.find(plistPath);
    if (sheet == bySheet_.end()) return {};
    auto it = sheet->second.find(name);
    if (it == sheet->second.end()) return {};
    return inside(file(it->second.picture), it->second.rect);
}

}  // namespace assetc
