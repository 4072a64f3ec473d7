#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/ImageFormat.h"

// The packaged pictures ending in ".ruvex" (a PNG) and ".rxjpg" (a JPEG) carry every byte
// shifted up by a fixed amount, so they do not open as pictures straight from the package.
// Installing teaches the engine's file layer to restore them on every whole-file read and
// its image loader to pick the decoder their ending names.
void installObfuscatedFiles();

namespace obfuscated {

constexpr uint8_t kShift = LUMAFIELD_OBFUSCATION_SHIFT;
constexpr const char* kPngEnding = ".ruvex";
constexpr const char* kJpegEnding = ".rxjpg";

// The decoder for a resolved full path: by its last six characters, case-sensitively.
engine::ImageFormat formatFor(const std::string& fullPath);

}  // namespace obfuscated
