#pragma once

#include <string>

namespace engine {

// The "audio" trace events both backends emit, so tests and tools see the same record
// whichever one is playing.
namespace audiotrace {
void backgroundPlay(const std::string& file, bool loop);
void backgroundStop();
void backgroundPause();
void backgroundResume();
void backgroundVolume(float volume);
void effectPlay(const std::string& file);
void effectStopAll();
}  // namespace audiotrace

}  // namespace engine
