/*
 * Reads a bounded regular file into a string and puts the outcome into words. After the open, a
 * single result starts as Read; a failed check or read changes it, which ends the copying and
 * leads to the one close. The caller hands result, limit and errno on for the wording.
 */
#include "engine/platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

RegularFileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text,
                                int& error) {
    text.clear();
    error = 0;
    // Non-blocking, so that opening a fifo returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? RegularFileRead::Missing : RegularFileRead::Failed;
    }
    struct stat st {};
    RegularFileRead result = RegularFileRead::Read;
    // Asks the open descriptor, not the path, so the checks and the reads concern the same file
    // even if the path is renamed meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = errno;
        result = RegularFileRead::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = RegularFileRead::NotRegular;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = RegularFileRead::TooLarge;
    }
    char buffer[16384];
    while (result == RegularFileRead::Read) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            result = RegularFileRead::Failed;
        } else if (n == 0) {
            // Tested before appending, so text never exceeds the limit: with maxBytes 10, ten
            // bytes pass and an eleventh gives TooLarge.
            break;
        } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
            result = RegularFileRead::TooLarge;  // it grew after the size was read
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // A failure midway leaves earlier chunks in text; callers get the whole file or nothing.
    if (result != RegularFileRead::Read) text.clear();
    return result;
}

std::string describeRegularFileRead(RegularFileRead result, size_t maxBytes, int error) {
    switch (result) {
        case RegularFileRead::Read:
            return "read";
        case RegularFileRead::Missing:
            return "no such file";
        case RegularFileRead::NotRegular:
            return "not a regular file";
        case RegularFileRead::TooLarge:
            return "larger than " + std::to_string(maxBytes) + " bytes";
        case RegularFileRead::Failed:
            break;
    }
    // Only Failed uses the errno.
    return std::strerror(error);
}

}  // namespace engine
