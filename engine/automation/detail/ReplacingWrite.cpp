/*
 * Checks the target's type, creates a temporary file beside it, lets the callback fill that file
 * by path, then renames it over the target. Once the temporary file exists, each failing step
 * removes it before returning.
 */
#include "engine/automation/detail/ReplacingWrite.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    // "out/shot.png" gives "out", "/shot.png" gives "/" and a bare "shot.png" gives the current
    // folder.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Hidden, and unique to this process and write, so that two writers never share one.
std::string temporaryBeside(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    std::string folder = folderOf(target);
    return (folder == "/" ? "" : folder) + "/." + nameOf(target) + ".tmp-" +
           std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

}  // namespace

bool replaceFileWith(const std::string& target,
                     const std::function<bool(const std::string& path)>& write,
                     std::string& error) {
    struct stat st {};
    // lstat looks at a link itself, where stat would follow it. An absent target fails here and
    // simply goes on.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a regular file";
        return false;
    }
    std::string temp = temporaryBeside(target);
    // Made here, never through a link that someone left under the name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create a file in its folder: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    if (!write(temp)) {
        ::unlink(temp.c_str());
        // A reason already in the string is kept, so the callback can give a more exact one.
        if (error.empty()) error = "the write failed";
        return false;
    }
    // Both names are in one folder, which lets rename swap the file in a single step.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::string("cannot put it in place: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
