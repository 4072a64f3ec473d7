#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/platform/ImageFormat.h"

namespace engine {

// The engine's file layer: where assets are found, the one routine that reads a whole file,
// and the writable directory. Games change what a read returns through content filters (by
// file ending) and which decoder a picture gets through the image-format hint, without the
// engine knowing their file kinds.
class FileUtils {
public:
    using ContentFilter = std::function<void(std::vector<uint8_t>& bytes)>;
    using ImageFormatHint = std::function<ImageFormat(const std::string& fullPath)>;

    static FileUtils& instance();

    // Search paths are tried in order; a path without a trailing '/' gets one. A relative
    // path is made absolute against the working directory when it is added, so that a full
    // path handed on and resolved again still names the same file.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // "" when not found. Relative names are looked up under each search path (the current
    // directory when there is none). Absolute paths pass through when they exist and lie
    // under a search path or the writable directory (anywhere while no search path is set).
    // Names that climb out of their root with ".." or hold a NUL byte are refused, logged
    // once per name: an asset file must not be able to open files outside the game's own.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates the directory and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);

    std::vector<uint8_t> getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name);
    // The single whole-file read behind both of the above: resolves the name, reads every
    // byte, applies the content filter whose ending matches the full path, and when asText
    // appends one zero byte after the bytes read. Failure: one log line, empty result.
    std::vector<uint8_t> readWholeFile(const std::string& name, bool asText);

    // The filter for full paths ending (case-sensitively) in `ending`; an empty function
    // removes it. When several endings match, the longest wins.
    void setContentFilter(std::string ending, ContentFilter filter);
    void setImageFormatHint(ImageFormatHint hint);
    ImageFormat imageFormatFor(const std::string& fullPath) const;

    // The writable directory always ends with '/' and is created when first asked for.
    // Unless set, it is the per-user data directory of the application the host names
    // (the working directory while none is named); an empty dir goes back to that.
    void setApplicationNames(const std::string& organisation, const std::string& application);
    void setWritablePath(const std::string& dir);
    std::string writablePath();

private:
    FileUtils() = default;
    const ContentFilter* filterFor(const std::string& fullPath) const;
    bool insideRoots(const std::string& absolutePath) const;
    void reportRefused(const std::string& name, const char* why) const;

    std::vector<std::string> searchPaths_;
    std::vector<std::pair<std::string, ContentFilter>> filters_;
    ImageFormatHint imageFormatHint_;
    std::string writablePath_;
    std::string organisation_;
    std::string application_;
    mutable std::unordered_set<std::string> reportedRefused_;
};

}  // namespace engine
