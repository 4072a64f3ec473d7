// The picture table the flow table preloads from, checked against what each scene loads as
// it is built and enters, so that it cannot drift from the scenes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "game/app/ScenePictures.h"
#include "game/core/Navigator.h"
#include "testsupport/GameSceneTest.h"

namespace {

class ScenePicturesTest : public gametest::GameSceneTest {
protected:
    // Asset names of the pictures in the cache.
    std::set<std::string> cached() const {
        std::set<std::string> names;
        const auto& roots = engine::FileUtils::instance().searchPaths();
        for (const std::string& path : engine::Director::getInstance()->getTextureCache()->paths())
            for (const std::string& root : roots)
                if (path.starts_with(root)) names.insert(path.substr(root.size()));
        return names;
    }
    // What `scene` adds to the cache between its build and the end of its first frame.
    std::set<std::string> loadedBy(const char* scene) {
        engine::Director* director = engine::Director::getInstance();
        director->replaceScene(engine::Scene::create());
        settle();
        frames(2);
        std::set<std::string> before = cached();
        engine::Scene* built = Navigator::build(scene);
        // The flow table finds a scene's pictures under the name it goes by.
        EXPECT_EQ(engine::sceneName(built), scene);
        director->replaceScene(built);
        frames(1);
        std::set<std::string> added;
        for (const std::string& name : cached())
            if (!before.count(name)) added.insert(name);
        return added;
    }
};

TEST_F(ScenePicturesTest, TheTableListsThePicturesEachSceneLoadsAsItEnters) {
    std::string table;  // what the table should say, to paste on a mismatch
    bool same = true;
    for (const Navigator::SceneRow& row : SceneFlowTable::flow().scenes) {
        std::set<std::string> loaded = loadedBy(row.name);
        std::vector<std::string> listed = ScenePictures::of(row.name);
        same = same && std::set<std::string>(listed.begin(), listed.end()) == loaded;
        for (const std::string& picture : loaded)
            table += "    {\"" + std::string(row.name) + "\", \"" + picture + "\"},\n";
    }
    EXPECT_TRUE(same) << "The scenes load other pictures than ScenePictures.cpp lists; its "
                         "table should read:\n"
                      << table;
}

// The river's shore leads to the key puzzle only: its pictures, each once, in the table's
// order.
TEST(ScenePicturesAfterTest, AreThoseOfTheScenesTheForwardRowsLeadTo) {
    EXPECT_EQ(SceneFlowTable::picturesAfter("GZRiverOver"), ScenePictures::of("GZKeyLayer"));
    EXPECT_FALSE(ScenePictures::of("GZKeyLayer").empty());
    // The introduction leads to itself and, twice, to the home scene.
    std::vector<std::string> afterIntroduction = SceneFlowTable::picturesAfter("IntroduceLayer");
    std::set<std::string> once(afterIntroduction.begin(), afterIntroduction.end());
    EXPECT_EQ(once.size(), afterIntroduction.size());
    for (const char* scene : {"IntroduceLayer", "HomeLayer"})
        for (const std::string& picture : ScenePictures::of(scene))
            EXPECT_TRUE(once.count(picture)) << picture;
    EXPECT_TRUE(SceneFlowTable::picturesAfter("GZTaskOver").empty());
}

}  // namespace
