/*
 * Gives a test its own directory under the system's temporary path, with a random number in its
 * name to keep runs apart, and deletes it with its contents on destruction.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("lumafield-auto-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports failure without throwing from a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
