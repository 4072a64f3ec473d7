#pragma once

#include <optional>
#include <string>

// The lengths of the compressed sounds, each read the way this build can: the desktop with
// the libraries that decode them (libvorbisfile, libmpg123), the page, whose SDL_mixer plays
// only Ogg Vorbis and WAV, from the Ogg pages themselves. Nothing when the file cannot be
// read, and `why` says why.
namespace engine::detail {

std::optional<double> oggSeconds(const std::string& full, std::string& why);
std::optional<double> mp3Seconds(const std::string& full, std::string& why);

}  // namespace engine::detail
