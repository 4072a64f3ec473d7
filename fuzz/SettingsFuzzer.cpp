// The settings file as a start finds it: read, every kind of key asked for, changed and saved.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::emptyScratch();
    std::string path = fuzz::writeScratch("settings.json", data, size);
    {
        engine::Settings store(path);
        int checkpoint = store.getIntegerForKey("gz_task_idx");
        store.getBoolForKey("backGroundMusic");
        store.getFloatForKey("volume");
        store.getStringForKey("lastLoadDate");
        store.setIntegerForKey("gz_task_idx", checkpoint + (checkpoint < 6 ? 1 : -1));
        store.setBoolForKey("backGroundMusic", false);
        store.flush();
    }
    // Whatever was there, the saved store reads back whole.
    engine::Settings again(path);
    if (again.getIntegerForKey("gz_task_idx", -1) == -1) __builtin_trap();
    return 0;
}
