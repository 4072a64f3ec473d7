#pragma once

#include "tools/assetc/Surface.h"

#include <filesystem>
#include <string>

namespace assetc {

// What a runtime picture file holds, decided by its ending.
enum class PictureKind { Png, Jpeg, ObfuscatedPng, ObfuscatedJpeg, Unknown };

PictureKind pictureKindOf(const std::filesystem::path& runtimePath);
bool isPicturePath(const std::filesystem::path& runtimePath);

// The 2x set of the pictures: a folder of the tree holding the same runtime paths.
std::string twicePath(const std::string& runtimePath);

// Every byte plus shift, modulo 256: the obfuscated-picture format.
std::string shiftBytes(std::string bytes, int shift);

// Writes a picture given as PNG bytes to `out` in the kind its ending asks for
// (re-encoding to JPEG and/or shifting as needed). Logs and returns false on failure.
bool writePicture(const std::string& pngBytes, const std::filesystem::path& out, int shift);
bool writePicture(SDL_Surface* surface, const std::filesystem::path& out, int shift);

}  // namespace assetc
