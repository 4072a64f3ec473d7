// The rectangles a frame redraws, and what a recorded frame says changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/detail/FrameRecord.h"
#include "engine/render/detail/RedrawRegion.h"

namespace engine {
namespace {

struct RegionCase {
    std::string name;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected;
};

}  // namespace

// For the failure messages.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

TEST(RedrawRegionTest, OverlappingOrTouchingRectanglesMergeAndTooManyBecomeOneBox) {
    const std::vector<RegionCase> cases = {
        {"apart", {{0, 0, 10, 10}, {50, 0, 10, 10}}, {{0, 0, 10, 10}, {50, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 5, 10}}, {{0, 0, 15, 10}}},
        {"a merge that reaches a third",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 4}},
         {{0, 0, 40, 10}}},
        {"empty ones ignored", {{0, 0, 0, 10}, {3, 3, 4, -1}}, {}},
        {"five apart",
         {{0, 0, 2, 2}, {10, 0, 2, 2}, {20, 0, 2, 2}, {30, 0, 2, 2}, {40, 50, 2, 2}},
         {{0, 0, 42, 52}}},
    };
    for (const RegionCase& c : cases) {
        RedrawRegion region;
        for (const PixelRect& r : c.added) region.add(r);
        EXPECT_EQ(region.rects(), c.expected) << c.name;
        EXPECT_EQ(region.isEmpty(), c.expected.empty()) << c.name;
    }
    RedrawRegion some;
    some.add({0, 0, 4, 4});
    some.addRegion(RedrawRegion::whole());
    EXPECT_TRUE(some.isWhole());
    some.add({1, 1, 2, 2});
    EXPECT_TRUE(some.rects().empty());
}

RecordedQuad quadAt(float x, float y, float size, SDL_Texture* texture = nullptr) {
    RecordedQuad q;
    q.texture = texture;
    q.corners[0].position = {x, y + size};
    q.corners[1].position = {x + size, y + size};
    q.corners[2].position = {x + size, y};
    q.corners[3].position = {x, y};
    q.clip = {0, 0, 100, 100};
    return q;
}

TEST(RedrawRegionTest, AQuadTouchesItsBoxAPixelWiderInsideItsClip) {
    EXPECT_EQ(pixelsTouchedBy(quadAt(10.5f, 20.2f, 5)), (PixelRect{9, 19, 8, 8}));
    EXPECT_EQ(pixelsTouchedBy(quadAt(-50, 95, 80)), (PixelRect{0, 94, 31, 6}));
    EXPECT_EQ(pixelsTouchedBy(quadAt(1e30f, -1e30f, 1e30f)), (PixelRect{}));
    RecordedQuad lost = quadAt(10, 10, 5);
    lost.corners[2].position.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pixelsTouchedBy(lost), (PixelRect{0, 0, 100, 100}));
}

// Frames of quads: each string is the frame; a letter is a quad of texture `a`..; its place
// in the string is its place on the screen (10 pixels apart).
class FrameRecordTest : public ::testing::Test {
protected:
    RedrawRegion show(const std::string& frame) {
        record.begin({{0, 0, 0, 255}, {0, 0, 100, 100}, {100, 100}});
        for (size_t i = 0; i < frame.size(); ++i) {
            if (frame[i] == '.') continue;
            record.add() = quadAt(float(10 * i), 0, 5, texture(frame[i]));
        }
        return record.close();
    }
    static SDL_Texture* texture(char name) {
        return reinterpret_cast<SDL_Texture*>(uintptr_t(name));  // compared, never drawn
    }
    FrameRecord record;
};

TEST_F(FrameRecordTest, OnlyTheQuadsThatDifferAreRedrawn) {
    EXPECT_TRUE(show("abc").isWhole());  // the first frame
    EXPECT_TRUE(show("abc").isEmpty());
    // b and c moved on by one place: where they were and where they are.
    EXPECT_EQ(show("a.bc").rects(),
              (std::vector<PixelRect>{{9, 0, 7, 6}, {19, 0, 7, 6}, {29, 0, 7, 6}}));
    // A quad more: the frames agree on their first and last quads, the new one is between.
    show("ab.c");
    EXPECT_EQ(show("abdc").rects(), (std::vector<PixelRect>{{19, 0, 7, 6}}));
}

TEST_F(FrameRecordTest, ChangedOrGoneTexturesAndALostScreenRedraw) {
    show("abc");
    show("abc");
    record.textureChanged(texture('b'));
    EXPECT_EQ(show("abc").rects(), (std::vector<PixelRect>{{9, 0, 7, 6}}));
    record.textureGone(texture('z'));  // not on the screen
    EXPECT_TRUE(show("abc").isEmpty());
    record.textureGone(texture('c'));
    EXPECT_TRUE(show("abc").isWhole());
    // A swapped back buffer: nothing to do while nothing changes, then all of it.
    record.dropKeptPixels();
    EXPECT_TRUE(show("abc").isEmpty());
    record.dropKeptPixels();
    EXPECT_TRUE(show("acb").isWhole());
    record.redrawWhole();
    EXPECT_TRUE(show("acb").isWhole());
}

TEST_F(FrameRecordTest, ChangesThatReachOverTheWholeScreenRedrawItWhole) {
    auto frame = [&](char big, char small) {
        record.begin({{0, 0, 0, 255}, {0, 0, 100, 100}, {100, 100}});
        record.add() = quadAt(-10, -10, 120, texture(big));
        record.add() = quadAt(40, 40, 5, texture(small));
        return record.close();
    };
    frame('a', 'b');
    EXPECT_TRUE(frame('a', 'b').isEmpty());
    EXPECT_EQ(frame('a', 'c').rects(), (std::vector<PixelRect>{{39, 39, 7, 7}}));
    EXPECT_TRUE(frame('d', 'c').isWhole());
    EXPECT_TRUE(frame('a', 'b').isWhole());

    RedrawRegion region;
    region.add({0, 0, 100, 60});
    EXPECT_FALSE(region.covers({100, 100}));
    region.add({0, 60, 100, 40});
    EXPECT_TRUE(region.covers({100, 100}));
    EXPECT_FALSE(region.covers({101, 100}));
}

}  // namespace
}  // namespace engine
