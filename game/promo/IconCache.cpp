/*
 * Names the file an icon is kept in, writes icon bytes to it and decodes such bytes. pathFor makes
 * the path that save takes as its target, or "" when the address can have no file. save fills a
 * temporary file beside the target and renames it into place, and its first call also sweeps out
 * leftovers of ended processes. decode works on bytes in memory alone.
 */
#include "game/promo/IconCache.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace iconcache {

namespace {

// Longest file name most file systems take.
constexpr size_t kMaxNameBytes = 255;
// Hidden, short (whatever the icon's name) and never taken for an icon.
constexpr const char* kTemporaryPrefix = ".icon.tmp-";

// '%' is not kept, so an escape never looks like plain text: "/" becomes "%2F", while a literal
// "%2F" becomes "%252F".
bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

bool writeFully(int fd, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so each round goes on from done. An interrupted
        // call is repeated; a return of 0 fails rather than looping forever.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A game killed mid-save leaves its temporary file; once that game is gone nobody will
// rename it.
void removeStaleTemporaryFiles(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kTemporaryPrefix)) continue;
        // strtol stops at the second '-': ".icon.tmp-4242-3" gives 4242. Signal 0 only asks
        // whether the process exists, and ESRCH alone means it does not.
        long pid = std::strtol(name.c_str() + std::strlen(kTemporaryPrefix), nullptr, 10);
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH)
            std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

std::string pathFor(const std::string& folder, const std::string& address) {
    if (folder.empty() || address.empty()) return "";
    static const char* const kHex = "0123456789ABCDEF";
    // "icon-" keeps every name apart from the game's other files, and from "." and "..".
    std::string name = "icon-";
    for (unsigned char c : address) {
        if (keptAsIs(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
        if (name.size() > kMaxNameBytes) return "";
    }
    name += address.find(".png") != std::string::npos ? ".png" : ".jpg";
    if (name.size() > kMaxNameBytes) return "";
    return folder + name;
}

bool save(const std::string& path, const std::vector<char>& bytes) {
    static std::atomic<unsigned> serial{0};
    std::string folder = path.substr(0, path.rfind('/') + 1);
    static bool swept = false;
    if (!swept) removeStaleTemporaryFiles(folder);
    swept = true;
    std::string temp =
        folder + kTemporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeFully(fd, bytes);
    // close stands before ok, so the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

Decoded decode(const uint8_t* data, size_t size) {
    Decoded decoded;
    auto image = std::make_shared<engine::Image>();
    if (image->decodeWithin(data, size, engine::ImageFormat::Auto, kIconLimits, decoded.why))
        decoded.image = std::move(image);
    return decoded;
}

}  // namespace iconcache
