// Pictures as the game loads them: through the file layer's filter for the shifted files and
// the decoder their ending names. Each input is tried as both kinds and as a plain .png.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "game/engine-patch/ObfuscatedFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    engine::FileUtils::instance().setSearchPaths({fuzz::scratchDir()});
    installObfuscatedFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : {"p.ruvex", "p.rxjpg", "p.png"}) {
        engine::Image image;
        image.initWithFile(fuzz::writeScratch(name, data, size));
    }
    return 0;
}
