#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace assetc {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path);
// The file parsed as JSON; nothing when it cannot be read or is not JSON.
std::optional<nlohmann::json> readJson(const fs::path& path);

// Writes through a temporary file and a rename, so an interrupted build never leaves a
// half-written output that a later build would take as finished.
bool writeFileAtomic(const fs::path& path, const std::string& data);

// A path relative to the asset root written in a source file (an alias, a sheet picture):
// accepted only when it stays inside the root (no absolute path, no "..").
bool isSafeRelativePath(const std::string& path);

// 64-bit FNV-1a: stable across runs and machines, enough to notice a changed input.
class Hasher {
public:
    void add(const std::string& bytes);
    void addFile(const fs::path& path);
    std::string hex() const;

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace assetc
