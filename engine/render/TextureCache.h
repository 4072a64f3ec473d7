#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// Textures by full path, so two names of one file share a texture. A missing or broken
// picture gives nullptr and is logged once per name. Missing names are looked up again on
// every call (a downloaded picture may arrive later); broken files are not decoded again.
// Pictures belong to the scenes that show them: once a scene is gone, releaseUnused lets go
// of what nothing else holds, and a released picture loads again when it is asked for. A
// picture's pixels are decoded when it is first drawn (its size is read at once).
// When a design unit covers more than 1.5 pixels of the screen, an asset picture comes from
// the 2x set ("2x/<name>" under the search paths) where the tree has one.
class TextureCache {
public:
    explicit TextureCache(Renderer* renderer = nullptr) : renderer_(renderer) {}

    // Textures belong to one renderer, so a new renderer empties the cache.
    void setRenderer(Renderer* renderer);
    Texture* addImage(const std::string& name);
    // `key` is a file name or a full path; nullptr when not loaded.
    Texture* getTextureForKey(const std::string& key) const;
    void removeAll();
    // Drops the textures held by nothing but this cache that were last asked for before
    // `keepSince` (game time); returns how many went.
    size_t releaseUnused(double keepSince);
    size_t size() const { return textures_.size(); }

private:
    std::string resolve(const std::string& name, int& scale) const;

    struct Entry {
        RefPtr<Texture> texture;
        double lastAsked = 0;  // game time
    };

    Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<std::string> reportedMissing_;  // names
    std::unordered_set<std::string> broken_;           // full paths
};

}  // namespace engine
