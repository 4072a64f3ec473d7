/*
 * Feeds quads straight to QuadClipper::append, with no renderer, and judges the vertices and
 * triangle indices it adds. Quads that need no cutting are compared exactly; clipped or subdivided
 * ones are judged by total area, by carried texture coordinates and colours, and by the texel
 * budget of each triangle. The output vectors grow from call to call, so a test can also see what
 * a later quad adds after an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <SDL_render.h>

#include "engine/render/QuadClipper.h"

namespace engine {
namespace {

constexpr ClipBox kBox{0, 0, 960, 540};
constexpr SDL_Color kTint{200, 100, 50, 255};

// Pixel rect x0..x1, y0..y1 (y down) showing the whole texture, corners bl, br, tr, tl.
void rect(SDL_Vertex quad[4], float x0, float y0, float x1, float y1) {
    quad[0] = {{x0, y1}, kTint, {0, 1}};
    quad[1] = {{x1, y1}, kTint, {1, 1}};
    quad[2] = {{x1, y0}, kTint, {1, 0}};
    quad[3] = {{x0, y0}, kTint, {0, 0}};
}

struct Output {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Twice the area of triangle t. The sign is dropped, so either winding gives the same result.
    float cross(int t) const {
        const SDL_FPoint& a = vertices[indices[3 * t]].position;
        const SDL_FPoint& b = vertices[indices[3 * t + 1]].position;
        const SDL_FPoint& c = vertices[indices[3 * t + 2]].position;
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    // Overlapping triangles count twice and gaps are missing from the sum, so comparing it with
    // the expected area shows up either one.
    float area() const {
        float sum = 0;
        for (size_t t = 0; t < indices.size() / 3; ++t) sum += cross(int(t)) / 2;
        return sum;
    }
};

TEST(QuadClipper, QuadsInsideGoThroughUntouchedAndQuadsOutsideAreDropped) {
    SDL_Vertex quad[4];
    Output out;
    rect(quad, 10, 20, 74, 84);
    QuadClipper::append(quad, 64, kBox, out.vertices, out.indices);
    ASSERT_EQ(out.vertices.size(), 4u);
    // Compared byte for byte: position, colour and texture coordinates must come out without any
    // rounding.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&out.vertices[i], &quad[i], sizeof quad[i]), 0);
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    // The second and third only touch the box, at x = 960 and y = 0. Sharing an edge covers no
    // area, so they are dropped as well.
    const float outside[][4] = {{-100, 0, -1, 50},
                                {960, 0, 1000, 50},  // left, right
                                {0, -80, 50, 0},
                                {0, 541, 50, 600}};  // above, below
    for (const auto& o : outside) {
        rect(quad, o[0], o[1], o[2], o[3]);
        QuadClipper::append(quad, 64, kBox, out.vertices, out.indices);
    }
    // The output was not cleared, so the four vertices are still those of the first quad.
    EXPECT_EQ(out.vertices.size(), 4u);
}

TEST(QuadClipper, AQuadFillingTheBoxExactlyIsInsideAndLaterQuadsIndexAfterTheFirst) {
    SDL_Vertex quad[4];
    Output out;
    rect(quad, 0, 0, 960, 540);
    // With a largest texel of 1 the product is just 2 * 960 * 540 = 1036800, within the budget, so
    // size alone does not get this quad cut.
    QuadClipper::append(quad, 1, kBox, out.vertices, out.indices);
    // A turned quad: corners on no axis, still inside.
    quad[0].position = {100, 60}, quad[1].position = {140, 70};
    quad[2].position = {130, 110}, quad[3].position = {90, 100};
    QuadClipper::append(quad, 64, kBox, out.vertices, out.indices);
    ASSERT_EQ(out.vertices.size(), 8u);
    // Indices count from the start of the shared vertex vector, so the second quad's begin at 4.
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&out.vertices[4 + i], &quad[i], sizeof quad[i]), 0);
}

TEST(QuadClipper, AQuadWithARepeatedCornerGoesOutAsTheTriangleItIs) {
    SDL_Vertex quad[4];
    Output out;
    rect(quad, 10, 20, 74, 84);
    quad[2] = quad[1];  // a sprite squeezed to a triangle
    QuadClipper::append(quad, 64, kBox, out.vertices, out.indices);
    ASSERT_EQ(out.vertices.size(), 3u);
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2}));
    // Bottom-left, bottom-right and top-left remain: a right triangle with two sides of 64, area
    // 2048.
    EXPECT_FLOAT_EQ(out.area(), 64 * 64 / 2.f);
}

TEST(QuadClipper, ClippedCornersLieOnTheBoxWithTextureCoordinatesAndColoursCarried) {
    SDL_Vertex quad[4];
    rect(quad, -100, -50, 100, 150);  // past the left and top edges
    quad[0].color = {0, 0, 0, 255};   // black bottom-left corner
    Output out;
    QuadClipper::append(quad, 64, kBox, out.vertices, out.indices);
    // Of the 200 x 200 quad, 100 columns and 50 rows fall outside, which leaves 100 x 150.
    EXPECT_FLOAT_EQ(out.area(), 100 * 150);
    for (const SDL_Vertex& v : out.vertices) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_GE(v.position.y, 0);
        // The texture still maps linearly onto the quad's original extent.
        EXPECT_NEAR(v.tex_coord.x, (v.position.x + 100) / 200, 1e-6);
        EXPECT_NEAR(v.tex_coord.y, (v.position.y + 50) / 200, 1e-6);
    }
    bool corner = false, bottomEdge = false;
    for (const SDL_Vertex& v : out.vertices) {
        // The box's corner lies 100 of 200 pixels across the quad and 50 of 200 down it, hence 0.5
        // and 0.25.
        corner |= v.position.x == 0 && v.position.y == 0 && v.tex_coord.x == 0.5f &&
                  v.tex_coord.y == 0.25f;
        // The bottom edge cut at x = 0, halfway from the black corner to the tinted one.
        if (v.position.x == 0 && v.position.y == 150) {
            bottomEdge = true;
            // Halfway from 0 to the tint's 200 is 100, and from 0 to its 100 is 50.
            EXPECT_EQ(v.color.r, 100);
            EXPECT_EQ(v.color.g, 50);
        }
    }
    EXPECT_TRUE(corner);
    EXPECT_TRUE(bottomEdge);
}

TEST(QuadClipper, LargeTexturedQuadsAreCutIntoCellsWithinTheBudgetCoveringTheSameArea) {
    struct Case {
        float x0, y0, x1, y1, maxTexel;
    };
    const Case cases[] = {
        {0, 0, 960, 540, 1280},         // a background filling the box
        {-320, 0, 960, 540, 1280},      // ends exactly at the right edge
        {-500, -300, 1400, 900, 2048},  // past every edge
        {100, 100, 800, 500, 16384},    // wholly inside, largest texture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.maxTexel);
        SDL_Vertex quad[4];
        rect(quad, c.x0, c.y0, c.x1, c.y1);
        Output out;
        QuadClipper::append(quad, c.maxTexel, kBox, out.vertices, out.indices);
        // The part of the quad inside the box: the third case gives 960 x 540, the last keeps its
        // full 700 x 400.
        float w = std::min(c.x1, kBox.right) - std::max(c.x0, kBox.left);
        float h = std::min(c.y1, kBox.bottom) - std::max(c.y0, kBox.top);
        // The tolerance grows with the area, as the rounding in a sum over many small triangles
        // does.
        EXPECT_NEAR(out.area(), w * h, w * h * 1e-5);
        // More than two triangles shows that the quad really was cut. The last case crosses no
        // edge, so only its texel product, 2 * 700 * 400 * 16384, can be the cause.
        EXPECT_GT(out.indices.size(), 6u);
        for (size_t t = 0; t < out.indices.size() / 3; ++t)
            ASSERT_LE(out.cross(int(t)) * c.maxTexel, QuadClipper::kTexelAreaBudget);
    }
    // Untextured quads have no texel products to overflow.
    SDL_Vertex quad[4];
    // The same rectangle as the first case above, but a largest texel of 0 makes the product 0, so
    // it stays two triangles.
    rect(quad, 0, 0, 960, 540);
    Output out;
    QuadClipper::append(quad, 0, kBox, out.vertices, out.indices);
    EXPECT_EQ(out.indices.size(), 6u);
}

}  // namespace
}  // namespace engine
