/*
 * Translates between key codes and the lower-case names tools use. Both directions search one
 * shared table first, so a row added there serves both, and letters are computed from their
 * distance to KEY_A.
 */
#include "engine/input/EventKeyboard.h"

namespace engine {

namespace {
struct NamedKey {
    const char* name;
    EventKeyboard::KeyCode code;
};
constexpr NamedKey kNamedKeys[] = {
    {"back", EventKeyboard::KeyCode::KEY_BACK},
    {"space", EventKeyboard::KeyCode::KEY_SPACE},
    {"enter", EventKeyboard::KeyCode::KEY_ENTER},
    {"f11", EventKeyboard::KeyCode::KEY_F11},
};
}  // namespace

EventKeyboard::KeyCode EventKeyboard::keyCodeFromName(const std::string& name) {
    for (const auto& key : kNamedKeys) {
        if (name == key.name) return key.code;
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Relies on KEY_A to KEY_Z being consecutive in the enum: "m" gives 'm' - 'a' = 12, the
        // twelfth code after KEY_A.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (name[0] - 'a'));
    }
    return KeyCode::KEY_NONE;
}

std::string EventKeyboard::nameOf(KeyCode code) {
    for (const auto& key : kNamedKeys) {
        if (code == key.code) return key.name;
    }
    // Codes before KEY_A give a negative number, so KEY_NONE falls through to "none".
    int letter = static_cast<int>(code) - static_cast<int>(KeyCode::KEY_A);
    if (letter >= 0 && letter < 26) return std::string(1, static_cast<char>('a' + letter));
    return "none";
}

}  // namespace engine
