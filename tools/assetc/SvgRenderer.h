#pragma once

#include "tools/assetc/Surface.h"

#include <filesystem>
#include <optional>
#include <string>

namespace assetc {

// Renders SVG through Debian's rsvg-convert at the SVG's own width and height. At most
// `setRenderJobs` renders run at once, whichever build threads ask for them.
void setRenderJobs(int jobs);

std::optional<std::string> renderSvgFile(const std::filesystem::path& svg);

// Both sets of one picture, as PNG bytes: the SVG's own size (1x) and exactly twice its width
// and height (2x), for screens where a design unit covers two pixels.
struct PicturePair {
    std::string once;
    std::string twice;
};
std::optional<PicturePair> renderSvgFilePair(const std::filesystem::path& svg);
// For SVG made up by assetc itself (font glyphs, contact-sheet labels).
std::optional<std::string> renderSvgText(const std::string& svg);

Surface renderSvgTextToSurface(const std::string& svg);

// Escapes text for use inside SVG/XML character data or attribute values.
std::string xmlEscape(const std::string& text);

}  // namespace assetc
