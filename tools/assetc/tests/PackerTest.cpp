/*
 * Checks packRects from the outside: the returned rectangles keep their order and sizes, lie
 * within the reported sheet and stay the padding apart, while impossible input gives a result that
 * tests false. Every pair is compared through apart.
 */
#include "tools/assetc/SheetPacker.h"

#include <gtest/gtest.h>

namespace assetc {
namespace {

// One clear axis is enough, and a gap of exactly pad passes: with pad 2, a rectangle 10 wide at x
// 0 allows a neighbour from x 12.
bool apart(const PackRect& a, const PackRect& b, int pad) {
    return a.x + a.width + pad <= b.x || b.x + b.width + pad <= a.x ||
           a.y + a.height + pad <= b.y || b.y + b.height + pad <= a.y;
}

TEST(PackerTest, PlacesEveryRectInsideWithPadding) {
    const std::vector<std::vector<PackRect>> sets = {
        {{0, 0, 10, 10}},
        {{0, 0, 300, 20}, {0, 0, 5, 200}, {0, 0, 64, 64}, {0, 0, 64, 64}, {0, 0, 1, 1}},
        std::vector<PackRect>(100, PackRect{0, 0, 33, 17}),
    };
    for (const auto& sizes : sets) {
        auto packed = packRects(sizes, 2);
        ASSERT_TRUE(packed);
        ASSERT_EQ(packed->rects.size(), sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            const PackRect& r = packed->rects[i];
            EXPECT_EQ(r.width, sizes[i].width);
            EXPECT_EQ(r.height, sizes[i].height);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, packed->width);
            EXPECT_LE(r.y + r.height, packed->height);
            for (size_t k = i + 1; k < sizes.size(); ++k)
                EXPECT_TRUE(apart(r, packed->rects[k], 2)) << i << " " << k;
        }
    }
}

TEST(PackerTest, RefusesWhatCannotFit) {
    EXPECT_FALSE(packRects({{0, 0, 5000, 10}}, 2, 4096));
    // Each square would fit alone, but two side by side need 6000, more than the 4096 limit.
    EXPECT_FALSE(packRects(std::vector<PackRect>(5, PackRect{0, 0, 3000, 3000}), 2, 4096));
    EXPECT_FALSE(packRects({{0, 0, 0, 10}}));
}

}  // namespace
}  // namespace assetc
