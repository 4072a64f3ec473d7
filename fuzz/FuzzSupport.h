#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: a scratch folder for the files a reader wants, and an engine
// set up once as the game has it (quiet, headless, the real asset tree when given).
namespace fuzz {

// A folder of this process's own under /dev/shm (else /tmp); emptied by emptyScratch().
const std::string& scratchDir();
void emptyScratch();
// Writes `data` to scratchDir()/name and returns the full path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

// SDL's dummy drivers, no log lines on stderr, a headless 960x540 frame so pictures load,
// and the scratch folder then $LUMAFIELD_ASSETS (when set) as the search paths.
void setUpEngine();

}  // namespace fuzz
