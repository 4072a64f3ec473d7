// GameData: the small utilities (paths, number lists, dates, text conversion, downloads).
#include "game/core/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <iconv.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "game/core/SoundManager.h"

namespace {

// The part after the last '/', or the whole text without one.
std::string lastPathPart(const std::string& path) {
    // For "snd/pack.zip" the slash is at 3 and the part from 4 on is "pack.zip". A path that ends
    // in a slash gives an empty name.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int toInt(const std::string& piece) {
    // Parsing stops at the first character that is not part of a number, so "12x" gives 12 and a
    // piece without digits gives 0. The clamp turns values beyond the int range into the nearest
    // limit instead of letting the cast change them.
    long value = std::strtol(piece.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::string GameData::getAppPath(int) { return ""; }

std::string GameData::getAppFile(int which, const std::string& name) {
    return getAppPath(which) + "/" + name;
}

// Reads the text saveIntArray writes. Each comma separates two values and an empty piece counts as
// 0, so "3,,7" gives 3, 0, 7 and "3," gives 3, 0.
std::vector<int> GameData::getIntArray(const std::string& text) {
    std::vector<int> values;
    // Without this check the push after the loop would turn an empty text into a list holding a
    // single 0.
    if (text.empty()) return values;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(toInt(text.substr(start, comma - start)));
    // The last number has no comma behind it, so the loop never reaches it.
    values.push_back(toInt(text.substr(start)));
    return values;
}

// The values 3, 0, 7 are stored as "3,0,7". A count of zero or less stores an empty text, which
// getIntArray reads back as an empty list.
void GameData::saveIntArray(const int* values, const std::string& key, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    engine::log("saveIntArray(%s =%s)", key.c_str(), text.c_str());
    engine::Settings& store = engine::Settings::instance();
    store.setStringForKey(key, text);
    // Flushed here because Doflush writes only its own fixed keys.
    store.flush();
    engine::log("getFromCCDefault(%s =%s)", key.c_str(), store.getStringForKey(key).c_str());
}

std::string GameData::getDate() {
    std::time_t now = static_cast<std::time_t>(engine::Clock::instance().nowSeconds());
    std::tm local{};
    // Local time, so the date changes at the device's own midnight. The zero-padded year, month
    // and day make the texts sort in date order.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y_%m_%d", &local);
    return text;
}

engine::Vec2 GameData::get4sPoint(engine::Vec2 point, engine::Size size, float offset) {
    // The width the screen would have at a height of 540. 960 x 640 gives 810, so the point moves
    // left by the offset; 1136 x 640 gives 958 and the point stays. The height must not be zero.
    int width = static_cast<int>(540 / size.height * size.width);
    return width < 851 ? engine::Vec2{point.x - offset, point.y} : point;
}

void GameData::copyArry(const int (*src)[2], int (*dst)[2], int rows, int cols) {
    // The rows are pairs: a wider count would run past them.
    cols = std::min(cols, 2);
    // Both arrays must hold at least this many rows; only the column count is limited here.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) dst[r][c] = src[r][c];
}

// Returns 0 on success and -1 when the encoding pair is unknown, the input is invalid or cut
// short, or the output is too small. After a failed conversion the output may hold the part
// converted so far.
int GameData::code_convert(const char* from, const char* to, const char* in, size_t inlen,
                           char* out, size_t outlen) {
    // iconv_open takes the target encoding first, the reverse of this method's parameters.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    // Has to come before the conversion, which counts outlen down. The zero bytes left behind the
    // result terminate it, provided the caller leaves room for one.
    std::memset(out, 0, outlen);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    // iconv advances the pointers and lowers both lengths as it goes, so it gets local copies and
    // the caller's values stay as they were.
    size_t result = iconv(cd, &inPtr, &inlen, &outPtr, &outlen);
    iconv_close(cd);
    return result == static_cast<size_t>(-1) ? -1 : 0;
}

std::string GameData::GBKToUTF8(const std::string& text) {
    // A GBK character of one or two bytes becomes at most three UTF-8 bytes, so the room
    // always holds the text and the terminator the zeroed buffer keeps.
    std::vector<char> out(2 * (text.size() + 1));
    // A failed conversion gives an empty text, never a partly converted one.
    if (code_convert("GBK", "UTF-8", text.data(), text.size(), out.data(), out.size()) != 0)
        return "";
    return out.data();
}

// The delay is ignored and the sound starts at once: 3 and 2 play snd/ci/3-2.mp3.
void GameData::PlayFanyici(int a, int b, float) {
    char file[64];
    std::snprintf(file, sizeof file, "snd/ci/%i-%i.mp3", a, b);
    SoundManager::sharedSoundManager()->playEffectSound(file);
}

// True means the file is already there, and the callback is not called. False means a request was
// sent and its answer goes to the callback. The response is not written to disk here, so a later
// call finds the file only if other code has stored it under that path.
bool GameData::downLoadFile(const std::string& url, engine::HttpRequest::Callback callback) {
    engine::log("downLoadFile =%s", url.c_str());
    std::string path = getFullPath(lastPathPart(url));
    engine::log("filepath =%s", path.c_str());
    if (engine::FileUtils::instance().isFileExist(path)) {
        engine::log("filepath exist!");
        return true;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag("GET PIC");
    request->setResponseCallback(std::move(callback));
    engine::HttpClient::getInstance()->send(request);
    return false;
}

// False means the archive is missing. True means the host was asked to unpack it, not that the
// unpacking worked.
bool GameData::unZipFile(const std::string& path) {
    if (!engine::FileUtils::instance().isFileExist(path)) return false;
    std::string name = lastPathPart(path);
    engine::log("unZipFile filename_ =%s", name.c_str());
    // Drops the ".zip"; a shorter name leaves nothing rather than reading before its start.
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    engine::log("unZipFile filename_ =%s", name.c_str());
    // The directory is made before the host is asked to unpack: pack.zip gets one called pack.
    engine::FileUtils::instance().createDirectory(getSavePath() + "/" + name);
    unZipFileAndroid(path);
    return true;
}

void GameData::doHttpRequet(const std::string&) {}

void GameData::hiddbanner(bool) {}

void GameData::initItem() {
    if (!itemsReady_) itemsReady_ = true;
}

void GameData::initSongshu() {
    if (!songshuReady_) songshuReady_ = true;
}
