// Armature descriptions: the reader, then every animation posed over its frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/ArmatureFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    auto armature =
        engine::readArmature(std::string(reinterpret_cast<const char*>(data), size), problems);
    // Input the reader rejects ends here; the collected problems are not looked at.
    if (!armature) return 0;
    for (const auto& animation : armature->animations) {
        for (size_t bone = 0; bone < armature->bones.size(); ++bone) {
            // The four frames lie before the start, on it, halfway and past the end: a duration of
            // 10 gives -1, 0, 5 and 11.
            for (float frame : {-1.0f, 0.0f, animation.duration / 2, animation.duration + 1}) {
                engine::posedBone(armature->bones[bone], animation.poseAt(bone, frame));
            }
        }
    }
    return 0;
}
