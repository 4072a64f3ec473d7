#pragma once

#include <string>

namespace engine {

// The "audio" trace events both backends emit, so tests and tools see the same record
// whichever one is playing. A play carries the volume it sounds at (0 to 1).
namespace audiotrace {
void backgroundPlay(const std::string& file, bool loop, float volume);
void backgroundStop();
void backgroundPause();
void backgroundResume();
void backgroundVolume(float volume);
void effectPlay(const std::string& file, float volume);
void effectStopAll();
}  // namespace audiotrace

}  // namespace engine
