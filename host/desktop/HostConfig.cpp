/*
 * Reads a host configuration as a chain of checks: the file itself, its JSON syntax, its key
 * names, then the type of each value. Values collect in a local HostConfig that replaces the
 * caller's only after the last check, so a failed load leaves the caller's settings as they were.
 * The first problem found ends the load with its message.
 */
#include "host/desktop/HostConfig.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/platform/RegularFile.h"

namespace {

// An absent key succeeds and leaves `out` at its default. 3.0 is refused, since the parser stores
// it as floating point. The message names only the key; load puts the path in front.
bool readInt(const nlohmann::json& j, const char* key, int& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // Compared as a double: read as signed, a number of 2^63 or more would wrap into range.
    if (!v.is_number_integer() || v.get<double>() < INT32_MIN || v.get<double>() > INT32_MAX) {
        error = std::string(key) + " must be a 32-bit integer";
        return false;
    }
    out = v.get<int>();
    return true;
}

}  // namespace

bool HostConfig::load(const std::string& path, HostConfig& config, std::string& error) {
    // A fifo or a device here would hold the start or fill the memory.
    std::string text;
    int readError = 0;
    engine::RegularFileRead read = engine::readRegularFile(path, kMaxFileBytes, text, readError);
    if (read != engine::RegularFileRead::Read) {
        error = "cannot read " + path + ": " +
                engine::describeRegularFileRead(read, kMaxFileBytes, readError);
        return false;
    }
    // With exceptions turned off by the last argument, a syntax error comes back as a discarded
    // value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + " is not one JSON object";
        return false;
    }
    // Refusing unknown names keeps a misspelt key from passing as a default.
    for (const auto& [key, value] : j.items()) {
        if (key != "openDay" && key != "pkgType" && key != "showAgreement" && key != "missing" &&
            key != "quitOnBack") {
            error = path + ": unknown key " + key;
            return false;
        }
    }
    HostConfig c;
    if (!readInt(j, "openDay", c.openDay, error) || !readInt(j, "pkgType", c.pkgType, error) ||
        !readInt(j, "showAgreement", c.showAgreement, error)) {
        error = path + ": " + error;
        return false;
    }
    if (j.contains("missing")) {
        if (!j["missing"].is_array()) {
            error = path + ": missing must be a list of method names";
            return false;
        }
        for (const auto& m : j["missing"]) {
            if (!m.is_string()) {
                error = path + ": missing must be a list of method names";
                return false;
            }
            c.missing.insert(m.get<std::string>());
        }
    }
    if (j.contains("quitOnBack")) {
        if (!j["quitOnBack"].is_boolean()) {
            error = path + ": quitOnBack must be true or false";
            return false;
        }
        c.quitOnBack = j["quitOnBack"].get<bool>();
    }
    config = std::move(c);
    return true;
}
