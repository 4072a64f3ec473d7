#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/PictureDecoder.h"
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
//
// Pictures a scene will show can be preloaded while another plays: one worker thread decodes
// them, and uploadReady, once a frame, uploads a slice of the finished ones. A preloaded
// picture that nothing asks for is kept through one scene change (the scene it was meant
// for may show it only later) and let go at the next.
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
    // The full paths of the pictures in the cache, sorted.
    std::vector<std::string> paths() const;

    // Asset pictures to decode on the worker, in this order; each is in the cache at once (as
    // addImage would make it) and draws correctly whenever it is first drawn. Full paths are
    // left to addImage; pictures already in the cache are only kept longer.
    void preload(std::span<const std::string> names);
    // Uploads finished decodes, in preload order, in slices of rows, until about
    // `budgetBytes` of pixels went up (at least one slice, when a decode is ready), so that
    // no frame pays for a whole large picture; returns how many pictures were completed.
    size_t uploadReady(size_t budgetBytes);
    // Preloaded pictures not yet uploaded.
    size_t preloadsPending() const { return uploading_.size(); }
    // Whether a finished decode waits for uploadReady.
    bool hasUploadReady() const;

private:
    std::string resolve(const std::string& name, int& scale) const;
    Texture* preloadOne(const std::string& name);

    struct Entry {
        RefPtr<Texture> texture;
        double lastAsked = 0;  // game time
        // releaseUnused keeps what was preloaded since its last run, whatever lastAsked says.
        unsigned preloadedInRound = 0;
    };

    Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_set<std::string> reportedMissing_;  // names
    std::unordered_set<std::string> broken_;           // full paths
    std::vector<std::string> uploading_;               // full paths, in preload order
    unsigned releaseRound_ = 1;  // counts releaseUnused calls; 0 means never preloaded
    // Declared last, so that it stops (joins its thread) before the textures go.
    std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace engine
