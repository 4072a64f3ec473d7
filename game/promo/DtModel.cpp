/*
 * Shows the picture of a network address in a sprite, with a file in the writable directory as its
 * cache. initNetPic uses that file if it exists; otherwise it shows the default picture and sends
 * a GET request. The response is written to the path getImagePath derives from pictureAddress_ and
 * then shown through showCached, the same way a cached file is. The default picture has to be set
 * before initNetPic, which loads it as the fallback.
 */
#include "game/promo/DtModel.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

engine::TextureCache* textures() { return engine::Director::getInstance()->getTextureCache(); }

}  // namespace

// Null when the picture cannot be loaded. The result is autoreleased, so the caller has to add it
// to a parent or retain it to keep it.
DtModel* DtModel::create(const char* file) {
    auto* sprite = new DtModel();
    if (!sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void DtModel::replace_all(std::string& text, const std::string& from, const std::string& to) {
    // An empty text is found at position 0 every time, so the loop below would never end.
    if (from.empty()) return;
    // Deleting one character never makes a new occurrence, so one pass does: a long address
    // from the list cannot stall the frame.
    if (from.size() == 1 && to.empty()) {
        std::erase(text, from[0]);
        return;
    }
    // Each search starts from the beginning again, so matches formed by an earlier replacement go
    // too: removing "ab" from "aabb" leaves "ab" and then nothing.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from))
        text.replace(at, from.size(), to);
}

std::string DtModel::getImagePath(const char* address) {
    std::string name = address;
    // Has to be read before the dots are cut. "icons/a.png" becomes "iconsapng" and ends as
    // "iconsapng.png"; an address without ".png" gets ".jpg".
    bool png = name.find(".png") != std::string::npos;
    // Without separators, colons and dots the name stays one file inside the writable
    // directory, whatever the address holds.
    for (const char* cut : {"/", "\\", ":", "."}) replace_all(name, cut, "");
    std::string path =
        engine::FileUtils::instance().writablePath() + name + (png ? ".png" : ".jpg");
    engine::log("getImagePath=%s", path.c_str());
    return path;
}

bool DtModel::isExist(const char* address) const {
    return engine::FileUtils::instance().isFileExist(getImagePath(address));
}

bool DtModel::initNetPic(const char* address) {
    engine::log("DtModel::initNetPic=%s", address);
    pictureAddress_ = address;
    if (isExist(address)) {
        std::string path = getImagePath(address);
        size_t size = engine::FileUtils::instance().getDataFromFile(path).size();
        engine::log("exit.size=%i", static_cast<int>(size));
        // A small file is never fetched again: the picture shown stays.
        if (size < kUsableBytes) return true;
        return showCached(path);
    }
    engine::Texture* fallback = textures()->addImage(defaultPicture_);
    downloadImage(address);
    return initWithTexture(fallback);
}

bool DtModel::showCached(const std::string& path) {
    engine::Texture* texture = textures()->addImage(path);
    if (!texture) {
        engine::log("DtModel: %s is not a picture; the default stays", path.c_str());
        return false;
    }
    return initWithTexture(texture);
}

void DtModel::downloadImage(const char* address) {
    // An app without an icon address ends here, and the default picture stays.
    if (std::strlen(address) <= 3) return;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(address);
    // The request keeps this sprite alive until its response has been handled.
    request->setResponseCallback(
        this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onDownloadCompleted(client, response);
        });
    engine::HttpClient::getInstance()->send(request);
}

void DtModel::onDownloadCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    engine::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    const std::vector<char>& body = response->body();
    // Built from the body's range, not from a C string, so zero bytes inside the picture survive.
    std::string path = saveImage(std::string(body.begin(), body.end()));
    if (path.empty()) return;
    size_t size = engine::FileUtils::instance().getDataFromFile(path).size();
    engine::log("onDownloadCompleted.size=%i", static_cast<int>(size));
    // At 4999 bytes the default stays; from 5000 on the file is decoded.
    if (size >= kUsableBytes) showCached(path);
}

std::string DtModel::saveImage(const std::string& bytes) {
    std::string path = getImagePath(pictureAddress_.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("DtModel: cannot write %s", path.c_str());
        return "";
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a failed write. It also flushes
    // buffered bytes, so it can fail when fwrite reported success.
    written = std::fclose(file) == 0 && written;
    // A short file would pass for the picture in every later run.
    if (!written) {
        std::remove(path.c_str());
        return "";
    }
    return path;
}
