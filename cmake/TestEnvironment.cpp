// Linked into every test binary: the tests run headless with SDL's dummy drivers and know
// where the build tree (and its compiled assets) is, whether ctest or a person starts them.
// Values already in the environment win.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LUMAFIELD_BUILD_DIR", LUMAFIELD_BUILD_DIR, 0);
    return true;
}();

}  // namespace
