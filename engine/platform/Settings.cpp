#include "engine/platform/Settings.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using nlohmann::json;

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeFully(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file is ours only if every value is one the store can have written.
bool holdsOnlyStoreValues(const json& object) {
    for (const auto& item : object.items()) {
        const json& v = item.value();
        if (!v.is_boolean() && !v.is_number() && !v.is_string()) return false;
    }
    return true;
}

enum class ReadResult { Missing, Read, Unreadable };

ReadResult readFile(const std::string& path, std::string& text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    bool failed = std::ferror(file);
    std::fclose(file);
    return failed ? ReadResult::Unreadable : ReadResult::Read;
}

}  // namespace

Settings::Settings(std::string filePath) : path_(std::move(filePath)) { reload(); }

Settings& Settings::instance() {
    static Settings settings(FileUtils::instance().writablePath() + "settings.json");
    return settings;
}

void Settings::reload() {
    values_ = json::object();
    std::string text;
    switch (readFile(path_, text)) {
    case ReadResult::Missing:
        return;  // first run
    case ReadResult::Unreadable:
        log("Settings: cannot read %s: %s", path_.c_str(), std::strerror(errno));
        return;
    case ReadResult::Read:
        break;
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        setAsideDamagedFile("not JSON");
    else if (!parsed.is_object())
        setAsideDamagedFile("not a JSON object");
    else if (!holdsOnlyStoreValues(parsed))
        setAsideDamagedFile("values of unknown kinds");
    else
        values_ = std::move(parsed);
}

void Settings::setAsideDamagedFile(const char* why) {
    std::string base = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    struct stat st {};
    for (int n = 1; ::stat(aside.c_str(), &st) == 0; ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) == 0)
        log("Settings: %s is damaged (%s); moved to %s, starting empty", path_.c_str(), why,
            aside.c_str());
    else
        log("Settings: %s is damaged (%s) and cannot be moved aside: %s; starting empty",
            path_.c_str(), why, std::strerror(errno));
}

int Settings::getIntegerForKey(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return def;
    if (it->is_number_float()) {
        double d = it->get<double>();
        bool fits = std::isfinite(d) && d >= std::numeric_limits<int>::min() &&
                    d <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(d) : def;
    }
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
    }
    auto i = it->get<int64_t>();
    bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(i) : def;
}

void Settings::setIntegerForKey(const std::string& key, int value) { values_[key] = value; }

bool Settings::getBoolForKey(const std::string& key, bool def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : def;
}

void Settings::setBoolForKey(const std::string& key, bool value) { values_[key] = value; }

float Settings::getFloatForKey(const std::string& key, float def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<float>() : def;
}

void Settings::setFloatForKey(const std::string& key, float value) {
    // JSON has no infinities or NaN; such a value would make the whole file unreadable.
    if (std::isfinite(value))
        values_[key] = value;
    else
        log("Settings: %s: not a finite number, not stored", key.c_str());
}

std::string Settings::getStringForKey(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : def;
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool Settings::flush() {
    traceEvent({{"ev", "settings"}, {"op", "flush"}});
    std::string dir = directoryOf(path_);
    FileUtils::instance().createDirectory(dir);

    // Replace, never overwrite in place: the rename is atomic, so a kill leaves the old
    // file or the new one, and the fsyncs make the new one survive a power cut.
    std::string text = values_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Settings: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeFully(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        log("Settings: cannot save %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
