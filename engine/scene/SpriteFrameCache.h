#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Named frames of sprite sheets. A sheet is an XML property list of rectangles plus the
// picture they cut from; the picture is named separately so a sheet can sit beside a plain
// or an obfuscated picture. A sheet is taken whole or not at all.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (one log line naming the file) when the sheet is broken, a rectangle leaves the
    // picture, or the picture cannot be loaded; nothing is added then. A frame name already
    // known is replaced by the newer sheet's.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& picture);
    // nullptr when unknown; logged once per name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
