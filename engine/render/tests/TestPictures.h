#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL_surface.h>

#include "engine/math/Color.h"
#include "testsupport/TempDir.h"

namespace engine::test {

using testsupport::TempDir;

using PixelFn = std::function<Color4B(int x, int y)>;  // x, y from the top-left

SDL_Surface* makeSurface(int w, int h, const PixelFn& pixel);
std::vector<uint8_t> pngBytes(int w, int h, const PixelFn& pixel);
std::vector<uint8_t> jpegBytes(int w, int h, Color4B colour);
std::vector<uint8_t> gzipBytes(const std::vector<uint8_t>& data);
void writeFile(const std::string& path, const std::vector<uint8_t>& data);
// Any 32-bit or other surface; x, y from the top-left.
Color4B pixelAt(SDL_Surface* surface, int x, int y);
// True when each channel is within `tolerance` (JPEG and filtering blur the exact values).
bool near(Color4B a, Color4B b, int tolerance = 2);

}  // namespace engine::test
