// The desktop host's configuration file (--host-config).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "host/desktop/HostConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writeScratch("host-config.json", data, size);
    HostConfig config;
    std::string error;
    if (HostConfig::load(path, config, error)) {
        config.isMissing("showApp");
        config.quitsOnBack(true);
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
