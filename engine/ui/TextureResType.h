#pragma once

namespace engine {

// Where a widget's picture comes from: a file, or a frame of a loaded sprite sheet.
enum class TextureResType { LOCAL, PLIST };

}  // namespace engine
