#include "engine/render/TextureCache.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {

void TextureCache::setRenderer(Renderer* renderer) {
    if (renderer != renderer_) removeAll();
    renderer_ = renderer;
}

Texture* TextureCache::addImage(const std::string& name) {
    std::string fullPath = FileUtils::instance().fullPathForFilename(name);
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
    Image image;
    RefPtr<Texture> texture;
    if (image.initWithFile(fullPath)) texture = Texture::fromImage(*renderer_, image);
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
    if (found == textures_.end()) found = textures_.find(FileUtils::instance().fullPathForFilename(key));
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

size_t TextureCache::releaseUnused(double keepSince) {
    return std::erase_if(textures_, [keepSince](const auto& item) {
        const Entry& entry = item.second;
        return entry.texture->referenceCount() == 1 && entry.lastAsked < keepSince;
    });
}

void TextureCache::removeAll() {
    textures_.clear();
    reportedMissing_.clear();
    broken_.clear();
}

}  // namespace engine
