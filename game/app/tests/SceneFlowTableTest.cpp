// The flow table: every row names a scene the game registers, and every scene is built
// under its own name, so a misspelt row or a renamed class fails here and not in play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/SceneRegistry.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlowTable.h"
#include "testsupport/GameSceneTest.h"

namespace {

using SceneFlowTableTest = gametest::GameSceneTest;

// Every scene name a row of the table uses, with where it was found.
std::vector<std::pair<std::string, std::string>> namesInRows(const Navigator::Flow& flow) {
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& row : flow.forward) {
        std::string where = std::string("forward ") + row.from + "/" + row.trigger;
        names.emplace_back(row.from, where);
        names.emplace_back(row.to, where);
    }
    for (const auto& row : flow.checkpoints) {
        if (row.scene)
            names.emplace_back(row.scene, "checkpoint " + std::to_string(row.checkpoint));
    }
    for (const auto& row : flow.homes) {
        names.emplace_back(row.from, std::string("home of ") + row.from);
        names.emplace_back(row.to, std::string("home of ") + row.from);
    }
    names.emplace_back(flow.standardHome.to, "standard home");
    names.emplace_back(SceneFlowTable::kFirstScene, "first scene");
    return names;
}

TEST_F(SceneFlowTableTest, EveryRowNamesARegisteredScene) {
    const Navigator::Flow& flow = SceneFlowTable::flow();
    ASSERT_FALSE(flow.forward.empty());
    for (const auto& [name, where] : namesInRows(flow)) {
        EXPECT_TRUE(engine::SceneRegistry::instance().has(name)) << where << " names " << name;
    }
}

TEST_F(SceneFlowTableTest, EverySceneIsBuiltUnderItsName) {
    for (const Navigator::SceneRow& row : SceneFlowTable::flow().scenes) {
        SCOPED_TRACE(row.name);
        engine::Scene* scene = row.create(0);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(engine::sceneName(scene), row.name);
    }
}

// A scene fires only the triggers it lists (the compiler holds it to them), and each has a
// row: a trigger without one would leave the child in a scene that never hands over.
bool hasRow(const Navigator::Flow& flow, const char* from, const char* trigger) {
    for (const auto& row : flow.forward)
        if (std::string(row.from) == from && std::string(row.trigger) == trigger) return true;
    return false;
}

std::vector<std::string> triggersWithoutRow(const Navigator::Flow& flow) {
    std::vector<std::string> missing;
    for (const Navigator::SceneRow& scene : flow.scenes)
        for (const Trigger& trigger : scene.triggers)
            if (!hasRow(flow, scene.name, trigger))
                missing.push_back(std::string(scene.name) + "/" + trigger.name);
    return missing;
}

TEST_F(SceneFlowTableTest, EveryTriggerASceneCanFireHasARow) {
    EXPECT_EQ(triggersWithoutRow(SceneFlowTable::flow()), std::vector<std::string>{});
    // Every row's trigger is one its scene lists, so no row waits for a trigger never fired.
    for (const auto& row : SceneFlowTable::flow().forward) {
        bool listed = false;
        for (const Navigator::SceneRow& scene : SceneFlowTable::flow().scenes)
            if (std::string(scene.name) == row.from)
                for (const Trigger& trigger : scene.triggers)
                    listed |= std::string(trigger.name) == row.trigger;
        EXPECT_TRUE(listed) << row.from << "/" << row.trigger;
    }
}

TEST_F(SceneFlowTableTest, ATriggerWithoutARowIsFound) {
    static constexpr Trigger kLost[] = {{"lost"}};
    const Navigator::SceneRow scenes[] = {{"Lone", nullptr, kLost, ""}};
    Navigator::Flow flow = SceneFlowTable::flow();
    flow.scenes = scenes;
    EXPECT_EQ(triggersWithoutRow(flow), std::vector<std::string>{"Lone/lost"});
}

TEST_F(SceneFlowTableTest, EverySceneHasATitle) {
    for (const Navigator::SceneRow& row : SceneFlowTable::flow().scenes) {
        EXPECT_GT(std::string(row.title).size(), 10u) << row.name;
        EXPECT_EQ(engine::SceneRegistry::instance().title(row.name), row.title);
    }
}

TEST_F(SceneFlowTableTest, RowsAreUniqueAndCheckpointsCoverTheStory) {
    const Navigator::Flow& flow = SceneFlowTable::flow();
    for (const auto& row : flow.forward) {
        EXPECT_EQ(Navigator::forwardRow(row.from, row.trigger), &row)
            << "a second row for " << row.from << "/" << row.trigger << " is never used";
    }
    std::vector<int> checkpoints;
    for (const auto& row : flow.checkpoints) checkpoints.push_back(row.checkpoint);
    EXPECT_EQ(checkpoints, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
