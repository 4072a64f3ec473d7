#include "game/promo/DtModel.h"

#include <any>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RegularFile.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "game/promo/IconCache.h"

namespace {

engine::TextureCache* textures() { return engine::Director::getInstance()->getTextureCache(); }

// The sprites waiting for an address. The request's callback owns them, so they go with
// the request (answered, or dropped by a client shut down); the table of fetches in flight
// only looks at them.
using Waiting = std::vector<engine::RefPtr<DtModel>>;

std::map<std::string, std::weak_ptr<Waiting>>& fetches() {
    static std::map<std::string, std::weak_ptr<Waiting>> inFlight;
    return inFlight;
}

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

std::string DtModel::getImagePath(const char* address) {
    std::string folder = engine::FileUtils::instance().writablePath();
    std::string path = iconcache::pathFor(folder, address);
    engine::log("getImagePath=%s", path.c_str());
    return path;
}

bool DtModel::isExist(const char* address) const {
    std::string path = getImagePath(address);
    return !path.empty() && engine::FileUtils::instance().isFileExist(path);
}

bool DtModel::initNetPic(const char* address) {
    engine::log("DtModel::initNetPic=%s", address);
    pictureAddress_ = address;
    // No address, no picture to fetch: the slot keeps its own.
    if (std::strlen(address) <= 3) return true;
    std::string path = getImagePath(address);
    if (!path.empty() && engine::FileUtils::instance().isFileExist(path))
        return showCached(path, address);
    engine::Texture* fallback = textures()->addImage(defaultPicture_);
    downloadImage(address);
    return initWithTexture(fallback);
}

bool DtModel::showCached(const std::string& path, const std::string& address) {
    std::string text;
    int error = 0;
    engine::RegularFileRead read =
        engine::readRegularFile(path, iconcache::kMaxFileBytes, text, error);
    engine::log("exit.size=%i", static_cast<int>(text.size()));
    // A small file is never fetched again: the picture shown stays.
    if (read == engine::RegularFileRead::Read && text.size() < kUsableBytes) return true;
    iconcache::Decoded decoded =
        iconcache::decode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (read == engine::RegularFileRead::Read && decoded.image)
        return showPicture(*decoded.image, path);
    // Cut short by a kill, or damaged: it would stand in for the picture for good.
    engine::log(
        "DtModel: %s is not a picture (%s); removed, fetched again", path.c_str(),
        read == engine::RegularFileRead::Read
            ? decoded.why.c_str()
            : engine::describeRegularFileRead(read, iconcache::kMaxFileBytes, error).c_str());
    std::remove(path.c_str());
    initWithTexture(textures()->addImage(defaultPicture_));
    downloadImage(address.c_str());
    return true;
}

bool DtModel::showPicture(const engine::Image& image, const std::string& name) {
    engine::View* view = engine::Director::getInstance()->getView();
    engine::RefPtr<engine::Texture> texture =
        view ? engine::Texture::fromImage(view->renderer(), image) : nullptr;
    if (!texture) return false;
    texture->setPath(name);
    return initWithTexture(texture.get());
}

void DtModel::downloadImage(const char* address) {
    if (std::strlen(address) <= 3) return;
    std::string wanted = address;
    if (auto waiting = fetches()[wanted].lock()) {
        waiting->push_back(this);
        return;
    }
    auto waiting = std::make_shared<Waiting>(Waiting{this});
    fetches()[wanted] = waiting;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(wanted);
    // Decoded on the network's worker: a big picture never holds a frame.
    request->setWorkerStep([](const std::vector<char>& body) -> std::any {
        return iconcache::decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    });
    // The answer belongs to the address it was asked for, whatever the sprites ask for
    // since; the request keeps this sprite alive until then.
    request->setResponseCallback(
        this, [wanted, waiting](engine::HttpClient*, engine::HttpResponse* response) {
            fetches().erase(wanted);
            for (auto& sprite : *waiting) sprite->onDownloadCompleted(wanted, response);
        });
    engine::HttpClient::getInstance()->send(request);
}

void DtModel::onDownloadCompleted(const std::string& address, engine::HttpResponse* response) {
    if (!response) return;
    engine::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    const auto* decoded = std::any_cast<iconcache::Decoded>(&response->prepared());
    if (!decoded || !decoded->image) {
        engine::log("DtModel: %s is not a picture; the default stays (%s)", address.c_str(),
                    decoded ? decoded->why.c_str() : "not decoded");
        return;
    }
    std::string path = getImagePath(address.c_str());
    // The first sprite keeps the file; the others find it there.
    if (!path.empty() && !engine::FileUtils::instance().isFileExist(path) &&
        !iconcache::save(path, response->body()))
        engine::log("DtModel: cannot write %s", path.c_str());
    size_t size = response->body().size();
    engine::log("onDownloadCompleted.size=%i", static_cast<int>(size));
    // A sprite since set to another address shows that one's picture when it comes.
    if (address == pictureAddress_ && size >= kUsableBytes)
        showPicture(*decoded->image, path.empty() ? address : path);
}
