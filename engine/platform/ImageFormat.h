#pragma once

namespace engine {

// Which decoder a picture needs. Auto takes PNG or JPEG, whichever the content is; the other
// two force a decoder, for files whose ending says nothing about what they carry.
enum class ImageFormat { Auto, Png, Jpeg };

}  // namespace engine
