// Which set of the pictures every scene draws: the 1x pictures while a design unit covers up
// to 1.5 pixels, the 2x pictures (twice as many pixels each way, the same size on screen)
// beyond. Measured from the automation dump's texture sizes, at several moments of each scene.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/automation/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "testsupport/GameSceneTest.h"

namespace {

struct Screen {
    int width, height;
    int pictureScale;  // against the 960 x 540 screen
};

const Screen kScreens[] = {
    {1024, 768, 1},  // 4:3, 1.42 pixels a unit: still the 1x set
    {2400, 1080, 2},
};

// Moments of each scene, in seconds after it has come in.
const double kMoments[] = {0.5, 3, 8};

using Sizes = std::map<std::string, nlohmann::json>;  // texture name -> [w, h]

void collect(const nlohmann::json& node, Sizes& out) {
    const nlohmann::json& size = node["texture_size"];
    // Bitmap-font pages are drawn from text, not from a vector source: one set only.
    if (node["type"] != "TextBMFont" && size[0].get<int>() > 0)
        out[node["texture"].get<std::string>()] = size;
    for (const auto& child : node["children"]) collect(child, out);
}

class PictureSetTest : public gametest::GameSceneTest {
protected:
    // The texture sizes of `name` at each moment, merged.
    Sizes sizesIn(const std::string& name, int width, int height) {
        // Figures and sheets are kept while a scene shows them: an empty scene first lets go
        // of everything loaded for the last screen size.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        settle();
        frames(2);
        useScreen(width, height);
        engine::Director::getInstance()->replaceScene(
            engine::SceneRegistry::instance().create(name));
        settle();
        Sizes sizes;
        double at = 0;
        for (double moment : kMoments) {
            advance(moment - at);
            at = moment;
            nlohmann::json dump = control("dump");
            collect(dump["tree"], sizes);
        }
        return sizes;
    }
};

TEST_F(PictureSetTest, EverySceneDrawsTheSetItsScreenAsksFor) {
    for (const std::string& name : engine::SceneRegistry::instance().names()) {
        SCOPED_TRACE(name);
        Sizes once = sizesIn(name, 960, 540);
        EXPECT_FALSE(once.empty()) << "no picture at all";
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
            Sizes here = sizesIn(name, screen.width, screen.height);
            int compared = 0;
            for (const auto& [texture, size] : here) {
                auto reference = once.find(texture);
                if (reference == once.end()) continue;  // shown at one size only
                ++compared;
                EXPECT_EQ(size[0].get<int>(), screen.pictureScale * reference->second[0].get<int>())
                    << texture;
                EXPECT_EQ(size[1].get<int>(), screen.pictureScale * reference->second[1].get<int>())
                    << texture;
            }
            EXPECT_GT(compared, 0);
        }
    }
}

}  // namespace
