#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// One JSON line. Text from the game or from files may hold broken UTF-8; it is replaced,
// never allowed to throw.
inline std::string jsonLine(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
