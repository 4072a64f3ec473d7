#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Image;
}  // namespace engine

// A sprite that shows a local picture until the picture at a network address is at hand.
// Fetched pictures are decoded off the main thread by what they are (PNG or JPEG, at most
// 1024 x 1024), kept in the writable directory one file per address (iconcache), and shown
// from there in later runs without fetching again. A cached file that no longer decodes is
// removed and fetched again. One address is fetched once at a time, however many sprites
// ask for it.
class DtModel : public engine::Sprite {
public:
    // A picture smaller than this is not shown (and, cached, not fetched again).
    static constexpr size_t kUsableBytes = 5000;

    static DtModel* create(const char* file);

    // The cached picture of `address` at once, or the default picture while it is fetched.
    // An empty or very short address leaves the default picture and fetches nothing.
    bool initNetPic(const char* address);
    bool isExist(const char* address) const;
    // The cache file of an address; "" when it has none (see iconcache::pathFor).
    static std::string getImagePath(const char* address);
    void downloadImage(const char* address);
    void onDownloadCompleted(const std::string& address, engine::HttpResponse* response);

    void setDefaultPicture(std::string file) { defaultPicture_ = std::move(file); }
    const std::string& defaultPicture() const { return defaultPicture_; }
    const std::string& pictureAddress() const { return pictureAddress_; }

    const char* typeName() const override { return "DtModel"; }

private:
    // Shows the cache file when it is big enough and decodes; a file that does not decode is
    // removed and fetched again.
    bool showCached(const std::string& path, const std::string& address);
    bool showPicture(const engine::Image& image, const std::string& name);

    std::string defaultPicture_;
    std::string pictureAddress_;
};
