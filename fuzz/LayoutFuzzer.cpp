// UI layouts: the format rules, then the widget tree built from what passed them, drawn once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::Widget* root = engine::LayoutReader::widgetFromJsonString(text, "fuzz.json")) {
        root->retain();
        engine::Director::getInstance()->drawScene();
        root->release();
    }
    engine::Director::getInstance()->reset();
    return 0;
}
