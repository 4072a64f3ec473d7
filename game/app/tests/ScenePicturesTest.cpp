// The picture table the flow table preloads from, checked against what each scene loads as
// it is built and enters, so that it cannot drift from the scenes.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/scenes/menus/IntroduceLayer.h"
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
    // What `scene`, built with `arg`, adds to the cache between its build and the end of
    // its first frame.
    std::set<std::string> loadedBy(const char* scene, int arg = 0) {
        engine::Director* director = engine::Director::getInstance();
        director->replaceScene(engine::Scene::create());
        settle();
        frames(2);
        std::set<std::string> before = cached();
        engine::Scene* built = Navigator::build(scene, arg);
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
    auto check = [&](const char* scene, int arg) {
        std::set<std::string> loaded = loadedBy(scene, arg);
        std::vector<std::string> listed = ScenePictures::of(scene, arg);
        same = same && std::set<std::string>(listed.begin(), listed.end()) == loaded;
        const std::string argument = arg ? ", " + std::to_string(arg) : "";
        for (const std::string& picture : loaded)
            table += "    {\"" + std::string(scene) + "\", \"" + picture + "\"" + argument + "},\n";
    };
    for (const Navigator::SceneRow& row : SceneFlowTable::flow().scenes) check(row.name, 0);
    // The introduction's later pages: each shows a picture of its own.
    for (int page = 1; page <= IntroduceLayer::kFinalPage; ++page)
        check(IntroduceLayer::kName, page);
    EXPECT_TRUE(same) << "The scenes load other pictures than ScenePictures.cpp lists; its "
                         "table should read:\n"
                      << table;
}

// The river's shore leads to the key puzzle only: its pictures, each once, in the table's
// order.
TEST(ScenePicturesAfterTest, AreThoseOfTheScenesTheForwardRowsLeadTo) {
    EXPECT_EQ(SceneFlowTable::picturesAfter("GZRiverOver"), ScenePictures::of("GZKeyLayer"));
    EXPECT_FALSE(ScenePictures::of("GZKeyLayer").empty());
    // The introduction's first page leads to its second and, twice, to the home scene.
    std::vector<std::string> afterIntroduction = SceneFlowTable::picturesAfter("IntroduceLayer");
    std::set<std::string> once(afterIntroduction.begin(), afterIntroduction.end());
    EXPECT_EQ(once.size(), afterIntroduction.size());
    std::vector<std::string> expected = ScenePictures::of("HomeLayer");
    for (const std::string& picture : ScenePictures::of("IntroduceLayer", 1))
        expected.push_back(picture);
    EXPECT_EQ(once, std::set<std::string>(expected.begin(), expected.end()));
    EXPECT_TRUE(SceneFlowTable::picturesAfter("GZTaskOver").empty());
}

// Each page of the introduction decodes the next page's picture, not its own again.
TEST(ScenePicturesAfterTest, APageLeadsToTheNextPage) {
    for (int page = 0; page < IntroduceLayer::kFinalPage; ++page) {
        SCOPED_TRACE(page);
        std::vector<std::string> after = SceneFlowTable::picturesAfter("IntroduceLayer", page);
        const std::string next = "picLMF/story/story" + std::to_string(page + 2) + ".jpg";
        const std::string own = "picLMF/story/story" + std::to_string(page + 1) + ".jpg";
        EXPECT_NE(std::find(after.begin(), after.end(), next), after.end());
        EXPECT_EQ(std::find(after.begin(), after.end(), own), after.end());
    }
}

// The board opens whichever checkpoint the story reached: that scene's pictures come with
// the board's, and only with the board's.
TEST(ScenePicturesAfterTest, TheBoardLeadsToTheCheckpointItWouldOpen) {
    struct Case {
        int checkpoint;
        const char* scene;
    };
    for (const Case& c : {Case{0, "TaskGongzhu"}, Case{1, "GZMogu"}, Case{6, "GZFishOver"},
                          Case{99, "TaskGongzhu"}, Case{-1, "TaskGongzhu"}}) {
        SCOPED_TRACE(c.checkpoint);
        std::vector<std::string> after =
            SceneFlowTable::picturesAfter(SceneFlowTable::kBoard, 0, c.checkpoint);
        std::set<std::string> pictures(after.begin(), after.end());
        std::vector<std::string> own = ScenePictures::of(c.scene);
        ASSERT_FALSE(own.empty());
        for (const std::string& picture : own) EXPECT_TRUE(pictures.count(picture)) << picture;
    }
    // Elsewhere the checkpoint changes nothing.
    EXPECT_EQ(SceneFlowTable::picturesAfter("HomeLayer", 0, 1),
              SceneFlowTable::picturesAfter("HomeLayer", 0, 0));
}

}  // namespace
