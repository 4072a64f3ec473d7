#pragma once

#include <string>

namespace engine {

// How the control commands move time and take pictures: headless runs frames as fast as
// possible and draws only for a picture; the window runs them in real time on screen.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void runFrames(int count) = 0;
    virtual bool screenshot(const std::string& pngPath) = 0;
};

}  // namespace engine
