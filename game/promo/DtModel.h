#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// A sprite that shows a local picture until the picture at a network address is at hand.
// Fetched pictures are kept in the writable directory, one file per address, and shown from
// there in later runs without fetching again.
class DtModel : public engine::Sprite {
public:
    // A cache file smaller than this is not taken for a picture.
    static constexpr size_t kUsableBytes = 5000;

    static DtModel* create(const char* file);

    // The cached picture of `address` at once, or the default picture while it is fetched.
    bool initNetPic(const char* address);
    bool isExist(const char* address) const;
    static std::string getImagePath(const char* address);
    void downloadImage(const char* address);
    void onDownloadCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // Writes the cache file of the picture address; "" when it cannot be written.
    std::string saveImage(const std::string& bytes);
    static void replace_all(std::string& text, const std::string& from, const std::string& to);

    void setDefaultPicture(std::string file) { defaultPicture_ = std::move(file); }
    const std::string& defaultPicture() const { return defaultPicture_; }
    const std::string& pictureAddress() const { return pictureAddress_; }

    const char* typeName() const override { return "DtModel"; }

private:
    // Shows the cache file when it is big enough and decodes; false leaves the picture as is.
    bool showCached(const std::string& path);

    std::string defaultPicture_;
    std::string pictureAddress_;
};
