#include "engine/platform/Settings.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/platform/RegularFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Gives a folder that can be opened in each case: "s.json" gives ".", "/s.json" gives "/", and
// "/a/s.json" gives "/a".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeFully(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than offered, so each round goes on from done. An interrupted
        // call is repeated; a result of 0 counts as failure, since repeating it could loop
        // forever.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file is ours only if every value is one the store can have written.
bool holdsOnlyStoreValues(const json& object) {
    // null, arrays and nested objects fail the test. Unknown keys with plain values pass, and so
    // does an empty object.
    for (const auto& item : object.items()) {
        const json& v = item.value();
        if (!v.is_boolean() && !v.is_number() && !v.is_string()) return false;
    }
    return true;
}

// Holds the store's lock for as long as it lives: a flush's read, merge and rename happen
// while no other game on the same folder is between its own read and rename. Without a lock
// file (an unwritable folder) the write fails anyway and says why.
class StoreLock {
public:
    explicit StoreLock(const std::string& storePath)
        : fd_(::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int fd_;
};

// Each flush of each process writes a file of its own: a shared name would let one writer
// empty the file another is about to rename over the store.
std::string temporaryName(const std::string& path) {
    // Atomic, so stores flushing on different threads get different numbers. Process 812 writes
    // "<store>.tmp-812-1" first; writerOf reads the 812 back.
    static std::atomic<unsigned> serial{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// The writer of "<store>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
pid_t writerOf(const std::string& name, const std::string& storeName) {
    std::string prefix = storeName + ".tmp-";
    if (!name.starts_with(prefix)) return 0;
    // strtol stops at the dash after the process id, and text without digits gives 0. Only
    // positive ids are passed on, because kill treats 0 and negative values as process groups.
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

Settings* openedInstance = nullptr;

}  // namespace

Settings::Settings(std::string filePath) : path_(std::move(filePath)) { reload(); }

Settings& Settings::instance() {
    static Settings settings(FileUtils::instance().writablePath() + "settings.json");
    openedInstance = &settings;
    return settings;
}

void Settings::flushOpenInstance() {
    if (openedInstance && openedInstance->hasUnsavedChanges()) openedInstance->flush();
}

void Settings::reload() {
    values_ = json::object();
    changedKeys_.clear();
    keepsNothingWhy_.clear();
    refusalLogged_ = false;
    removeStaleTemporaryFiles();
    std::string why;
    if (readDisk(values_, why) == DiskState::Unreadable) {
        // The file may hold a child's progress: saving first-run values over it would lose it.
        keepsNothingWhy_ = path_ + " could not be read (" + why + ")";
        log("Settings: cannot read %s (%s); playing on defaults and saving nothing this time",
            path_.c_str(), why.c_str());
    }
}

// What the file holds now. A damaged or oversized file is set aside and reads as absent; a
// file that is there but cannot be read is Unreadable and must be left alone.
Settings::DiskState Settings::readDisk(json& into, std::string& why) {
    into = json::object();
    std::string text;
    int error = 0;
    RegularFileRead read = readRegularFile(path_, kMaxFileBytes, text, error);
    switch (read) {
        case RegularFileRead::Missing:
            return DiskState::Absent;
        case RegularFileRead::NotRegular:
        case RegularFileRead::Failed:
            why = describeRegularFileRead(read, kMaxFileBytes, error);
            return DiskState::Unreadable;
        case RegularFileRead::TooLarge:
            setAsideDamagedFile("larger than 1 MiB");
            return DiskState::Absent;
        case RegularFileRead::Read:
            break;
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        setAsideDamagedFile("not JSON");
        return DiskState::Absent;
    }
    if (!parsed.is_object()) {
        setAsideDamagedFile("not a JSON object");
        return DiskState::Absent;
    }
    if (!holdsOnlyStoreValues(parsed)) {
        setAsideDamagedFile("values of unknown kinds");
        return DiskState::Absent;
    }
    into = std::move(parsed);
    return DiskState::Object;
}

// A writer killed inside a flush leaves its temporary file; once that writer is gone nobody
// will rename it.
void Settings::removeStaleTemporaryFiles() const {
    namespace fs = std::filesystem;
    fs::path store(path_);
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, as on a first run before the folder exists.
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(store.parent_path().empty() ? "." : store.parent_path(), error)) {
        pid_t writer = writerOf(entry.path().filename().string(), store.filename().string());
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it is gone;
        // a permission error means it lives under another user, so its file is kept.
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH)
            fs::remove(entry.path(), error);
    }
}

void Settings::setAsideDamagedFile(const char* why) {
    std::string base =
        path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    struct stat st {};
    // rename silently replaces an existing target, so a second damaged file within the same second
    // gets "-1", then "-2", until a name is free.
    for (int n = 1; ::stat(aside.c_str(), &st) == 0; ++n) aside = base + "-" + std::to_string(n);
    // If the move fails the store still starts empty, because reload() has already reset the
    // values.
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
        // The range is checked before the cast, as converting a double outside int's range is
        // undefined. A value in range loses its fraction: 2.9 reads as 2 and -2.9 as -2.
        bool fits = std::isfinite(d) && d >= std::numeric_limits<int>::min() &&
                    d <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(d) : def;
    }
    if (it->is_number_unsigned()) {
        // The parser keeps non-negative whole numbers as unsigned. Comparing them as such stops
        // values above the int64 range from wrapping to negatives: 3000000000 gives the default.
        auto u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : def;
    }
    // Negative numbers from the file and values stored by setIntegerForKey arrive here.
    auto i = it->get<int64_t>();
    bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(i) : def;
}

void Settings::set(const std::string& key, json value) {
    auto it = values_.find(key);
    // A whole number read back from the file is unsigned in the parser's eyes: equal still.
    if (it != values_.end() && *it == value && it->is_number_float() == value.is_number_float())
        return;
    values_[key] = std::move(value);
    changedKeys_.insert(key);
}

void Settings::setIntegerForKey(const std::string& key, int value) { set(key, value); }

bool Settings::getBoolForKey(const std::string& key, bool def) const {
    auto it = values_.find(key);
    // Only a real JSON boolean counts; a stored 1 reads as the default.
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : def;
}

void Settings::setBoolForKey(const std::string& key, bool value) { set(key, value); }

float Settings::getFloatForKey(const std::string& key, float def) const {
    auto it = values_.find(key);
    // Whole numbers are accepted too, since a file may hold 1 where a float was meant.
    return it != values_.end() && it->is_number() ? it->get<float>() : def;
}

// The library would write NaN as null, which holdsOnlyStoreValues rejects on the next load,
// costing all the other settings. A refused value leaves the earlier one in place.
void Settings::setFloatForKey(const std::string& key, float value) {
    // JSON has no infinities or NaN; such a value would make the whole file unreadable.
    if (std::isfinite(value))
        set(key, value);
    else
        log("Settings: %s: not a finite number, not stored", key.c_str());
}

std::string Settings::getStringForKey(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    // Asking the library for a string from another kind of value throws, so the kind is tested
    // first.
    return it != values_.end() && it->is_string() ? it->get<std::string>() : def;
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

bool Settings::flush() {
    traceEvent({{"ev", "settings"}, {"op", "flush"}});
    // The music button flushes before and after each press; only the change is written.
    if (changedKeys_.empty()) return true;
    if (!keepsChanges()) {
        if (!refusalLogged_) log("Settings: not saved: %s", keepsNothingWhy_.c_str());
        refusalLogged_ = true;
        return false;
    }
    StoreLock lock(path_);
    // Another game on the same folder may have saved since this one read the file: only the
    // keys changed here go onto what it wrote. A file gone or set aside gets this game's
    // whole view back.
    json onDisk;
    std::string why;
    DiskState state = readDisk(onDisk, why);
    if (state == DiskState::Unreadable) {
        reportSaveFailure(path_ + " cannot be read (" + why + "), so it is not written over");
        return false;
    }
    json merged = state == DiskState::Object ? std::move(onDisk) : values_;
    for (const std::string& key : changedKeys_) merged[key] = values_[key];
    std::string text = merged.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!writeFile(text)) return false;
    persistWritableDirectory();
    changedKeys_.clear();
    if (!lastSaveFailure_.empty()) log("Settings: %s saved again", path_.c_str());
    lastSaveFailure_.clear();
    return true;
}

// A full disk fails every save until space is made; one line says so, not one per press.
void Settings::reportSaveFailure(const std::string& why) {
    if (why != lastSaveFailure_)
        log("Settings: cannot save: %s; the changes are kept", why.c_str());
    lastSaveFailure_ = why;
}

bool Settings::writeFile(const std::string& text) {
    std::string dir = directoryOf(path_);
    FileUtils::instance().createDirectory(dir);

    // Replace, never overwrite in place: the rename is atomic, so a kill leaves the old
    // file or the new one, and the fsyncs make the new one survive a power cut.
    std::string temp = temporaryName(path_);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        reportSaveFailure(temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeFully(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        reportSaveFailure(path_ + ": " + std::strerror(errno));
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
