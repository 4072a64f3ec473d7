#pragma once

#include <string>
#include <vector>

namespace engine {
class View;
}

namespace bench {

// Where frames are drawn: SDL's software renderer on a headless frame, or SDL's OpenGL
// renderer in a window (under Xvfb: llvmpipe on the CPU).
enum class Track { Software, OpenGL };

const char* trackName(Track track);
// The tracks this machine can run; OpenGL needs a display.
std::vector<Track> availableTracks();
// Gives the director a view for the track (kept while the track stays the same).
engine::View& useTrack(Track track);
// Ends a measured frame the same way for the engine and for the bare loop: the software
// renderer carries out what it queued; a window presents and waits (glFinish) until the GPU
// has drawn, so no frame's work is charged to the next one.
void finishFrame(Track track);
// Drops the view (and its window) before the process ends.
void releaseTracks();

// A 64 x 64 picture with soft alpha edges, written once to a temporary file.
const std::string& spritePicturePath();
// The same at 4 x 4, for the small-sprite runs (the cost per sprite rather than per pixel).
const std::string& smallSpritePicturePath();

}  // namespace bench
