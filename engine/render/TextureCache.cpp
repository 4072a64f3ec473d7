#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/ImageHeader.h"

namespace engine {

namespace {

// Whether the name promises the format the header shows: by the image-format hint, else
// by the file's ending.
bool promises(const std::string& fullPath, ImageFormat found) {
    ImageFormat hint = FileUtils::instance().imageFormatFor(fullPath);
    if (hint != ImageFormat::Auto) return hint == found;
    auto endsWith = [&fullPath](const char* ending) { return fullPath.ends_with(ending); };
    if (found == ImageFormat::Png) return endsWith(".png") || endsWith(".PNG");
    return endsWith(".jpg") || endsWith(".jpeg") || endsWith(".JPG") || endsWith(".JPEG");
}

bool withinLimits(int w, int h) {
    return w > 0 && h > 0 && w <= Image::kMaxSide && h <= Image::kMaxSide &&
           int64_t(w) * h <= Image::kMaxPixels;
}

// Size from the header now, pixels at the first draw. What the header alone cannot vouch
// for gives null, and is decoded at once so that its fault shows now: gzip data, another
// format than the name promises, a size over the limits.
// A preload keeps the bytes read and their format for its decode job.
struct FileBytes {
    std::vector<uint8_t> data;
    ImageFormat format = ImageFormat::Auto;
};

RefPtr<Texture> deferredTexture(Renderer& renderer, const std::string& fullPath, int scale,
                                FileBytes& file) {
    file.data = FileUtils::instance().getDataFromFile(fullPath);
    int w = 0, h = 0;
    const std::vector<uint8_t>& data = file.data;
    if (data.empty() || !peekImageSize(data.data(), data.size(), file.format, w, h)) return nullptr;
    if (!promises(fullPath, file.format) || !withinLimits(w, h)) return nullptr;
    return Texture::deferred(renderer, fullPath, w, h, scale);
}

RefPtr<Texture> deferredTexture(Renderer& renderer, const std::string& fullPath, int scale) {
    FileBytes file;
    return deferredTexture(renderer, fullPath, scale, file);
}

bool isAssetName(const std::string& name) { return !name.empty() && name.front() != '/'; }

// The 2x set mirrors the asset tree in a folder of its own, under the same names.
constexpr const char* kTwiceFolder = "2x/";

// Sharp pictures once a design unit covers clearly more than one pixel; up to 1.5 the 1x
// set stretched looks as good and costs a quarter of the memory.
int pictureScaleFor(const Renderer& renderer) { return renderer.pixelsPerUnit() > 1.5f ? 2 : 1; }

// A picture of the 2x set must be exactly twice its 1x size, or every rectangle measured in
// it would be off.
bool isWholeScale(int w, int h, int scale) { return w % scale == 0 && h % scale == 0; }

}  // namespace

void TextureCache::setRenderer(Renderer* renderer) {
    if (renderer != renderer_) removeAll();
    renderer_ = renderer;
}

// Asset names look for the set the screen asks for first; full paths (downloaded pictures)
// have one size only.
std::string TextureCache::resolve(const std::string& name, int& scale) const {
    scale = isAssetName(name) && renderer_ ? pictureScaleFor(*renderer_) : 1;
    if (scale > 1) {
        std::string twice = FileUtils::instance().fullPathForFilename(kTwiceFolder + name);
        if (!twice.empty()) return twice;
        scale = 1;
    }
    return FileUtils::instance().fullPathForFilename(name);
}

Texture* TextureCache::addImage(const std::string& name) {
    int scale = 1;
    std::string fullPath = resolve(name, scale);
    if (fullPath.empty() || !renderer_) {
        if (reportedMissing_.insert(name).second)
            log("TextureCache: cannot load picture %s%s", name.c_str(),
                renderer_ ? ": not found" : ": no renderer");
        return nullptr;
    }
    const double now = Clock::instance().gameTime();
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) {
        found->second.lastAsked = now;
        return found->second.texture.get();
    }
    if (broken_.count(fullPath)) return nullptr;

    // Image and Texture log their own failures: one line, the first time only.
    // Names in the asset tree, which the asset compiler has checked, wait for their first
    // draw. A full path (a downloaded picture in the writable directory) is decoded now, so
    // that a cut-off one is refused while its caller can still show another.
    RefPtr<Texture> texture =
        isAssetName(name) ? deferredTexture(*renderer_, fullPath, scale) : nullptr;
    Image image;
    if (!texture && image.initWithFile(fullPath)) {
        texture = Texture::fromImage(*renderer_, image);
        if (texture) texture->setScale(scale);
    }
    if (texture && !isWholeScale(texture->pixelWidth(), texture->pixelHeight(), scale)) {
        log("TextureCache: %s is %d x %d, not a whole %dx picture", fullPath.c_str(),
            texture->pixelWidth(), texture->pixelHeight(), scale);
        texture = nullptr;
    }
    if (!texture) {
        broken_.insert(fullPath);
        return nullptr;
    }
    Texture* raw = texture.get();
    textures_.emplace(fullPath, Entry{std::move(texture), now});
    return raw;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    int scale = 1;
    if (found == textures_.end()) found = textures_.find(resolve(key, scale));
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

size_t TextureCache::releaseUnused(double keepSince) {
    const unsigned round = releaseRound_++;
    size_t gone = std::erase_if(textures_, [keepSince, round](const auto& item) {
        const Entry& entry = item.second;
        return entry.texture->referenceCount() == 1 && entry.lastAsked < keepSince &&
               entry.preloadedInRound != round;
    });
    std::erase_if(uploading_, [this](const std::string& path) { return !textures_.count(path); });
    return gone;
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& item : textures_) out.push_back(item.first);
    std::sort(out.begin(), out.end());
    return out;
}

void TextureCache::preload(std::span<const std::string> names) {
    for (const std::string& name : names)
        if (isAssetName(name)) preloadOne(name);
}

// As addImage, but a new picture's bytes go to the worker rather than waiting for its draw.
Texture* TextureCache::preloadOne(const std::string& name) {
    if (!renderer_) return nullptr;
    int scale = 1;
    std::string fullPath = resolve(name, scale);
    // A picture not there yet (the page may still be fetching it) is not an error of the
    // preload: its first draw looks again, and says so if it is still missing.
    if (fullPath.empty()) return nullptr;
    if (broken_.count(fullPath)) return addImage(name);
    auto found = textures_.find(fullPath);
    if (found == textures_.end()) {
        FileBytes file;
        RefPtr<Texture> texture = deferredTexture(*renderer_, fullPath, scale, file);
        // What the header cannot vouch for is decoded, and refused, the usual way.
        if (!texture || !isWholeScale(texture->pixelWidth(), texture->pixelHeight(), scale))
            return addImage(name);
        if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
        auto job = std::make_shared<DecodeJob>(std::move(file.data), file.format);
        texture->decodeBy(job);
        decoder_->submit(std::move(job));
        uploading_.push_back(fullPath);
        found = textures_.emplace(fullPath, Entry{std::move(texture), 0}).first;
    }
    found->second.preloadedInRound = releaseRound_;
    return found->second.texture.get();
}

size_t TextureCache::uploadReady(size_t budgetBytes) {
    size_t completed = 0, bytes = 0;
    std::erase_if(uploading_, [&](const std::string& path) {
        auto found = textures_.find(path);
        if (found == textures_.end()) return true;
        const Texture& texture = *found->second.texture;
        if (!texture.isWaitingForDecode()) return true;  // drawn first: decoded then
        if (bytes >= budgetBytes && bytes > 0) return false;
        bytes += texture.uploadDecodedRows(budgetBytes > bytes ? budgetBytes - bytes : 0);
        if (texture.isWaitingForDecode()) return false;
        ++completed;
        return true;
    });
    return completed;
}

bool TextureCache::hasUploadReady() const {
    return std::any_of(uploading_.begin(), uploading_.end(), [this](const std::string& path) {
        auto found = textures_.find(path);
        return found != textures_.end() && found->second.texture->isReadyToUpload();
    });
}

void TextureCache::removeAll() {
    uploading_.clear();
    textures_.clear();
    reportedMissing_.clear();
    broken_.clear();
}

}  // namespace engine
