/*
 * Turns asset names into full paths, reads whole files and provides the writable directory. A read
 * goes from readWholeFile through fullPathForFilename, which checks the name and tries the search
 * paths, to readAll, and then through the content filter with the longest matching ending. The
 * search paths and the writable directory are also the roots an absolute name must lie under, so
 * they are stored with a trailing slash and compared as text prefixes. The default writable
 * directory is worked out on first request and then cached, so application names have to be set
 * before that.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// An empty path stays empty; adding a slash would turn it into the file system root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Absolute and without "." or ".." parts, so that prefixes compare as folders.
std::string absoluteFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return withTrailingSlash(path);
    // The closing slash makes a prefix end at a folder boundary: "/g/assets/" does not match
    // "/g/assets2/x". The normalisation works on the text alone and does not resolve symbolic
    // links.
    return withTrailingSlash(absolute.lexically_normal().string());
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test comes first because the unsigned subtraction after it would wrap for a text
    // shorter than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool statIs(const std::string& path, mode_t type) {
    // stat follows symbolic links, so a link to a regular file counts as a file.
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The whole file as it is on disk; false when it cannot be opened or read.
bool readAll(const std::string& path, std::vector<uint8_t>& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Directories open too on Linux, with a size that means nothing.
    struct stat st {};
    // fstat asks about the file already open, so the answer holds even if the path is replaced
    // meanwhile.
    bool ok = ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) &&
              std::fseek(file, 0, SEEK_END) == 0;
    // A failure so far becomes size -1, which makes the next line false without another seek.
    long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        // The size measured above is the upper limit; bytes added to the file after that are not
        // read.
        out.resize(static_cast<size_t>(size));
        // A file that shrank meanwhile keeps only the bytes that actually arrived.
        out.resize(std::fread(out.data(), 1, out.size(), file));
        // A short count alone is no failure; only a read error is.
        ok = !std::ferror(file);
    }
    std::fclose(file);
    return ok;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = absoluteFolder(path);
    // A path added at the front wins over all earlier ones, so of several added this way the last
    // is tried first.
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    // Each path goes through addSearchPath, so relative ones are resolved against the working
    // directory of this moment.
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // The C file calls stop at the first NUL, while a filter would match its ending against the
    // whole string, so the two would see different names.
    if (name.find('\0') != std::string::npos) {
        reportRefused(name, "it holds a NUL byte");
        return "";
    }
    // The normal form serves the checks only; the path returned keeps the caller's spelling, so
    // "pic/../pic/a.png" comes back with its ".." in place.
    std::filesystem::path normal = std::filesystem::path(name).lexically_normal();
    if (normal.is_absolute()) {
        if (!insideRoots(normal.string())) {
            reportRefused(name, "it lies outside the asset and data folders");
            return "";
        }
        return pathExists(name) ? name : "";
    }
    // Normalising cancels each ".." against the folder before it, so one that climbs out ends up
    // in front: "pic/../../x" becomes "../x", while "pic/../a" becomes "a".
    if (!normal.empty() && *normal.begin() == "..") {
        reportRefused(name, "it climbs out of the asset folder");
        return "";
    }
    if (searchPaths_.empty()) return pathExists(name) ? name : "";
    // The first folder holding the name wins. Directories match as well as files, so callers that
    // need one kind test for it afterwards.
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (pathExists(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::insideRoots(const std::string& absolutePath) const {
    if (searchPaths_.empty()) return true;
    auto under = [&](const std::string& root) {
        // Each string starts with an empty one, so an unset writable path must not count as a
        // root.
        return !root.empty() && absolutePath.starts_with(root);
    };
    return std::any_of(searchPaths_.begin(), searchPaths_.end(), under) || under(writablePath_);
}

void FileUtils::reportRefused(const std::string& name, const char* why) const {
    // insert reports true only for a name not seen before, which limits the log to one line per
    // name even when it is looked up every frame.
    if (reportedRefused_.insert(name).second)
        log("FileUtils: refused the file name %s: %s", name.c_str(), why);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return statIs(fullPathForFilename(name), S_IFREG);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    // An absolute path is tested directly, wherever it lies; a relative one goes through the
    // search paths.
    return statIs(path.empty() || path.front() == '/' ? path : fullPathForFilename(path), S_IFDIR);
}

bool FileUtils::createDirectory(const std::string& path) {
    // The search below starts at index 1 to step over a leading slash: "/a/b" makes "/a", then
    // "/a/b".
    if (path.empty()) return false;
    // Each prefix ending before a '/' is a parent that may be missing.
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        std::string part = path.substr(0, pos);
        // EEXIST is also what a plain file in the way gives, so the final statIs decides whether a
        // directory is really there.
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            log("FileUtils: cannot create directory %s: %s", part.c_str(), std::strerror(errno));
            return false;
        }
        // With npos, substr took the whole path, so the last part has been made before the loop
        // ends.
        if (pos == std::string::npos) break;
    }
    return statIs(path, S_IFDIR);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    return readWholeFile(name, false);
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    // Reading as text leaves at least the zero byte on success, so empty data means failure and
    // end() - 1 below is valid.
    std::vector<uint8_t> data = readWholeFile(name, true);
    if (data.empty()) return "";
    // The zero byte closes the text for C readers; it is not part of the string.
    return std::string(data.begin(), data.end() - 1);
}

std::vector<uint8_t> FileUtils::readWholeFile(const std::string& name, bool asText) {
    std::vector<uint8_t> data;
    if (name.empty()) return data;
    std::string fullPath = fullPathForFilename(name);
    // An empty file counts as a failed read, so callers need not tell it from a missing one.
    if (fullPath.empty() || !readAll(fullPath, data) || data.empty()) {
        log("FileUtils: cannot read file %s", fullPath.empty() ? name.c_str() : fullPath.c_str());
        return {};
    }
    // The filter runs before the zero byte is added, so it sees file content only and cannot
    // remove the terminator.
    if (const ContentFilter* filter = filterFor(fullPath)) (*filter)(data);
    if (asText) data.push_back(0);
    return data;
}

void FileUtils::setContentFilter(std::string ending, ContentFilter filter) {
    // Dropping the old entry first keeps at most one filter per ending.
    std::erase_if(filters_, [&](const auto& f) { return f.first == ending; });
    if (filter) filters_.emplace_back(std::move(ending), std::move(filter));
}

// The pointer returned goes into filters_ and holds only until the next setContentFilter.
const FileUtils::ContentFilter* FileUtils::filterFor(const std::string& fullPath) const {
    const ContentFilter* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [ending, filter] : filters_) {
        if (endsWith(fullPath, ending) && (!best || ending.size() > bestLength)) {
            best = &filter;
            bestLength = ending.size();
        }
    }
    return best;
}

void FileUtils::setImageFormatHint(ImageFormatHint hint) { imageFormatHint_ = std::move(hint); }

ImageFormat FileUtils::imageFormatFor(const std::string& fullPath) const {
    // Calling an empty std::function throws, hence the test.
    return imageFormatHint_ ? imageFormatHint_(fullPath) : ImageFormat::Auto;
}

void FileUtils::setApplicationNames(const std::string& organisation,
                                    const std::string& application) {
    // The names matter only while writablePath_ is empty; a directory already worked out stays
    // until setWritablePath("") clears it.
    organisation_ = organisation;
    application_ = application;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir.empty() ? "" : absoluteFolder(dir);
}

std::string FileUtils::writablePath() {
    if (writablePath_.empty()) {
        // The per-user data directory; SDL creates it.
        char* pref = application_.empty()
                         ? nullptr
                         : SDL_GetPrefPath(organisation_.c_str(), application_.c_str());
        if (pref) {
            writablePath_ = withTrailingSlash(pref);
            SDL_free(pref);
        } else {
            log("FileUtils: no per-user data directory; data is kept in the working directory");
            writablePath_ = "./";
        }
    }
    // Checked on each call, so a directory deleted while the game runs is made again.
    if (!statIs(writablePath_, S_IFDIR)) createDirectory(writablePath_);
    return writablePath_;
}

}  // namespace engine
