#pragma once

#include <memory>
#include <string>

#include "engine/formats/ArmatureFormat.h"

namespace engine {

// Parses an armature description; logs what is wrong (naming `fileName`) and returns null for
// anything that is not a complete, valid description.
std::shared_ptr<const ArmatureData> parseArmatureData(const std::string& text,
                                                      const std::string& fileName);

}  // namespace engine
