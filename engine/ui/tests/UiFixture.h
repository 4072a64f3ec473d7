/*
 * Gives each UI test a temp directory on the search path and empty sprite-frame and font caches,
 * then undoes this afterwards. Tests write their files with the helpers, load them by name and
 * send touches straight to the dispatcher.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/tests/DirectorFixture.h"
#include "engine/ui/BMFont.h"
#include "testsupport/TempDir.h"

namespace engine::testing {

// A running headless director plus a temp directory on the search path, where the tests
// write their layouts, sheets, fonts and pictures.
class UiTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // Taken before the temp directory is added, so restoring it in TearDown also drops that
        // directory.
        savedPaths = FileUtils::instance().searchPaths();
        FileUtils::instance().addSearchPath(dir.string(), true);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        // Fonts are cached per file, broken ones too, so a leftover entry could hide what a test
        // has just written.
        BMFont::purgeCache();
    }
    void TearDown() override {
        DirectorTest::TearDown();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        BMFont::purgeCache();
        FileUtils::instance().setSearchPaths(savedPaths);
    }

    std::string writeFile(const std::string& name, const std::string& content) {
        std::filesystem::path path = dir / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned. Binary mode keeps line endings as given.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // A w x h PNG of one colour; `name` is relative to the temp directory.
    std::string writePicture(const std::string& name, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        std::filesystem::path path = dir / name;
        std::filesystem::create_directories(path.parent_path());
        // EXPECT rather than ASSERT: ASSERT returns without a value, which a function returning a
        // string cannot do, and the surface must still be freed.
        EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
        SDL_FreeSurface(s);
        return path.string();
    }

    EventDispatcher* events() { return director()->getEventDispatcher(); }
    // Both phases carry the same id and point, so they form one touch released where it began,
    // with no frame run between them.
    void tap(Vec2 at, int id = 1) {
        events()->dispatchTouchBegan(id, at);
        events()->dispatchTouchEnded(id, at);
    }

    // Must stay declared before `dir`, whose initialiser reads it.
    testsupport::TempDir temp{"ui-test"};
    std::filesystem::path dir = temp.path();
    std::vector<std::string> savedPaths;
};

inline const SDL_Color kRed{255, 0, 0, 255};
inline const SDL_Color kGreen{0, 255, 0, 255};
inline const SDL_Color kBlue{0, 0, 255, 255};
inline const SDL_Color kWhite{255, 255, 255, 255};

}  // namespace engine::testing
