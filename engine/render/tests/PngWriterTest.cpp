/*
 * Writes pictures with writeFastPng and checks the result from outside: a good file must load
 * through SDL_image with the same bytes, and a failed write must return false with a message. Both
 * tests take their pixels from pattern.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL_image.h>

#include "TestPictures.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {

PixelBuffer pattern(int w, int h) {
    PixelBuffer p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    // The value follows the byte index, so the four channels of a pixel differ, alpha included,
    // and a swapped channel or shifted row shows up.
    for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = uint8_t(i * 7 + i / 13);
    return p;
}

TEST(PngWriter, WhatIsWrittenReadsBackExactly) {
    test::TempDir dir;
    for (auto [w, h] : {std::pair{1, 1}, {37, 5}, {960, 540}}) {
        PixelBuffer written = pattern(w, h);
        std::string error;
        ASSERT_TRUE(writeFastPng(dir.file("p.png"), written, error)) << error;
        SDL_Surface* loaded = IMG_Load(dir.file("p.png").c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The loader chooses its own pixel format; converting fixes the byte order to that of the
        // written buffer.
        SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(read->w, w);
        ASSERT_EQ(read->h, h);
        int wrongRows = 0;
        // Rows are compared one by one because of the pitch, and counted so that a bad picture
        // gives one failure per size.
        for (int y = 0; y < h; ++y)
            wrongRows +=
                std::memcmp(static_cast<uint8_t*>(read->pixels) + y * read->pitch,
                            written.rgba.data() + size_t(y) * size_t(w) * 4, size_t(w) * 4) != 0;
        EXPECT_EQ(wrongRows, 0) << w << "x" << h;
        SDL_FreeSurface(read);
    }
}

TEST(PngWriter, FailuresSayWhy) {
    test::TempDir dir;
    PixelBuffer truncated = pattern(4, 4);
    // A 4 x 4 picture needs 64 bytes.
    truncated.rgba.resize(10);
    const std::pair<std::string, PixelBuffer> cases[] = {
        {dir.file("none/p.png"), pattern(4, 4)},  // no such folder
        {"/dev/full", pattern(300, 300)},         // a full disk
        {dir.file("short.png"), truncated},       // fewer bytes than the size says
    };
    for (const auto& [path, pixels] : cases) {
        std::string error;
        EXPECT_FALSE(writeFastPng(path, pixels, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
}  // namespace engine
