#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"

namespace fuzz {

const std::string& scratchDir() {
    static const std::string dir = [] {
        // In memory where the machine has it: the store and the record database sync every
        // write, and on a disk those syncs, not the readers, would set the pace.
        std::error_code error;
        std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
        std::string path = base + "/lumafield-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

void emptyScratch() {
    std::error_code error;
    // Only the entries go, not the folder itself, because scratchDir() creates it just once.
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), error))
        std::filesystem::remove_all(entry.path(), error);
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratchDir() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        // Empty input skips the write but still leaves an empty file, since "wb" has already
        // created or truncated it.
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

void setUpEngine() {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setStderrLogging(false);
    SDL_Init(0);
    engine::FileUtils& files = engine::FileUtils::instance();
    const char* assets = std::getenv("LUMAFIELD_ASSETS");
    files.setSearchPaths({scratchDir()});
    if (assets && *assets) files.addSearchPath(assets);
    files.setWritablePath(scratchDir() + "/data");
    auto view = engine::View::createHeadless(960, 540);
    if (view) view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance()->setView(std::move(view));
    // Remove the scratch folder when the run ends, however many inputs it took.
    std::atexit([] {
        std::error_code error;
        // The handler can still use the path: the static string was built by the calls above,
        // before this registration, so it is destroyed after the handler has run.
        std::filesystem::remove_all(scratchDir(), error);
    });
}

}  // namespace fuzz
