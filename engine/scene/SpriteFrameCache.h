#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Named frames of sprite sheets. A sheet is an XML property list of rectangles plus the
// picture they cut from; the picture is named separately so a sheet can sit beside a plain
// or an obfuscated picture. A sheet is taken whole or not at all. Once a scene is gone, the
// sheets none of whose frames is held elsewhere are let go (with their picture, by the
// texture cache); a frame of a released sheet loads its sheet again when asked for.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // False (one log line naming the file) when the sheet is broken, a rectangle leaves the
    // picture, or the picture cannot be loaded; nothing is added then. A frame name already
    // known is replaced by the newer sheet's. A sheet that is not there is logged the first
    // time only.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& picture);
    // nullptr when unknown; logged once per name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the sheets whose frames are held by nothing but this cache and that were last
    // asked for before `keepSince` (game time); returns how many went.
    size_t releaseUnused(double keepSince);
    size_t size() const { return frames_.size(); }

private:
    struct Sheet {
        std::string plist;
        std::string picture;
        std::vector<std::string> names;
        double lastAsked = 0;  // game time
        bool loaded = false;
    };

    SpriteFrameCache();
    SpriteFrame* reloadSheetOf(const std::string& name);
    bool unused(const std::string& key, const Sheet& sheet) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, Sheet> sheets_;          // by plist and picture
    std::unordered_map<std::string, std::string> sheetOf_;   // frame name -> sheet, kept on release
    std::unordered_set<std::string> reportedMissing_;        // frame names
    std::unordered_set<std::string> reportedMissingSheets_;  // plists not found
};

}  // namespace engine
