#pragma once

#include <optional>
#include <string>

namespace engine::detail {

// How long an Ogg Vorbis file plays, read from its pages alone (no decoder): the sample rate
// from the identification header, the sample count from the last page's granule position,
// which the encoder sets to the stream's last real sample. Exact for a stream that starts at
// sample 0, as every encoder writes them. Nothing when the first page is not a whole Vorbis
// identification header or the file does not end on a whole page; `why` then says which.
std::optional<double> oggVorbisSeconds(const std::string& file, std::string& why);

}  // namespace engine::detail
