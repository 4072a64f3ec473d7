#pragma once

namespace engine {

// Which decoder a picture needs. Auto lets SDL_image look at the content; the other two
// force a decoder, for files whose ending says nothing about what they carry.
enum class ImageFormat { Auto, Png, Jpeg };

}  // namespace engine
