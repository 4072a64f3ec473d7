/*
 * Undoes the byte shift of the packaged pictures by handing the engine's file layer two callbacks,
 * restore for the content and formatFor for the decoder, which it applies on later reads.
 */
#include "game/engine-patch/ObfuscatedFiles.h"

#include <vector>

#include "engine/platform/FileUtils.h"

namespace {

static_assert(LUMAFIELD_OBFUSCATION_SHIFT >= 0 && LUMAFIELD_OBFUSCATION_SHIFT <= 255,
              "the shift is one byte");

// The file layer hands over only the bytes read; the text terminator comes after.
void restore(std::vector<uint8_t>& bytes) {
    // The cast keeps the result modulo 256: with a shift of 3, a stored 1 becomes 254.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(b - obfuscated::kShift);
}

bool endsWith(const std::string& path, const char* ending) {
    std::string e = ending;
    // The size test must come first, or the subtraction would wrap for short paths.
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

namespace obfuscated {

engine::ImageFormat formatFor(const std::string& fullPath) {
    if (endsWith(fullPath, kPngEnding)) return engine::ImageFormat::Png;
    if (endsWith(fullPath, kJpegEnding)) return engine::ImageFormat::Jpeg;
    return engine::ImageFormat::Auto;
}

}  // namespace obfuscated

void installObfuscatedFiles() {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setContentFilter(obfuscated::kPngEnding, restore);
    files.setContentFilter(obfuscated::kJpegEnding, restore);
    files.setImageFormatHint(obfuscated::formatFor);
}
