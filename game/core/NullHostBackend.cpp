/*
 * Reports each host method as absent whatever the arguments: false for void calls, an empty
 * optional for int calls.
 */
#include "game/core/NullHostBackend.h"

bool NullHostBackend::callVoid(const std::string&, const std::string&, const std::string&,
                               const std::vector<HostArg>&) {
    return false;
}

std::optional<int> NullHostBackend::callInt(const std::string&, const std::string&,
                                            const std::string&) {
    return std::nullopt;
}
