/*
 * Reads and writes whole files, checks relative paths and hashes build inputs. A failed read gives
 * an empty optional and a failed write gives false, without a message, so reporting is left to the
 * caller.
 */
#include "tools/assetc/FileIo.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace assetc {

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<nlohmann::json> readJson(const fs::path& path) {
    auto text = readFile(path);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool writeFileAtomic(const fs::path& path, const std::string& data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ostringstream tmpName;
    // The process and thread ids keep parallel writers of one path apart, and using the target's
    // own directory keeps the rename on one file system.
    tmpName << path.filename().string() << ".tmp" << getpid() << "-" << std::this_thread::get_id();
    fs::path tmp = path.parent_path() / tmpName.str();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so a full disk shows in the test that follows.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos) {
        return false;
    }
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Whole components are compared: a..b passes, while a/../b is refused although it would end up
    // inside the root.
    for (const auto& part : p) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

void Hasher::add(const std::string& bytes) {
    for (unsigned char c : bytes) {
        h_ ^= c;
        h_ *= 1099511628211ull;
    }
    // A separator, so ("ab","c") and ("a","bc") differ.
    h_ ^= 0xff;
    h_ *= 1099511628211ull;
}

void Hasher::addFile(const fs::path& path) {
    auto data = readFile(path);
    // An unreadable file adds a fixed marker, so hashing goes on without it.
    add(data ? *data : std::string("<missing>"));
}

std::string Hasher::hex() const {
    // Sixteen digits, padded with zeros, and the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
    return buf;
}

}  // namespace assetc
