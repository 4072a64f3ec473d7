// The remote picture sprite against the local promotion server: cache file names, the
// 5000-byte floor for fetched and cached pictures, pictures at their own size, fetches that
// fail and are tried again, and remote input that must not be taken for a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/promo/DtModel.h"
#include "game/promo/tests/PromoTestServer.h"

namespace promotest {
namespace {

constexpr const char* kDefault = "gmore/dt/x2.rxjpg";

class DtModelTest : public PromoTest {
protected:
    // icon() adds its sprite to the running scene, so one has to exist before any test body
    // starts.
    void SetUp() override {
        PromoTest::SetUp();
        start(engine::Scene::create());
    }
    // A slot icon as the panel makes one, in the running scene.
    DtModel* icon() {
        DtModel* made = DtModel::create(kDefault);
        made->setDefaultPicture(kDefault);
        engine::Director::getInstance()->getRunningScene()->addChild(made);
        return made;
    }
    // Compares the texture objects, not their names: the sprite must hold the very texture the
    // cache gives for the default picture.
    static bool showsDefault(DtModel* sprite) {
        return sprite->getTexture() ==
               engine::Director::getInstance()->getTextureCache()->addImage(kDefault);
    }
    static bool shows(DtModel* sprite, const std::string& address) {
        return sprite->textureName() == DtModel::getImagePath(address.c_str());
    }
    // A missing file and an empty one both read as 0, so a size above 0 means that something was
    // really kept on disk.
    static uintmax_t cacheSize(const std::string& address) {
        std::error_code error;
        uintmax_t size = std::filesystem::file_size(DtModel::getImagePath(address.c_str()), error);
        return error ? 0 : size;
    }
    static size_t pending() { return engine::HttpClient::getInstance()->pendingCount(); }
    // What a new process finds: the files on disk, no texture in memory.
    static void forgetTextures() {
        engine::Director::getInstance()->getTextureCache()->removeAll();
    }
};

TEST_F(DtModelTest, CacheNamesAreOneFileInTheWritableDirectory) {
    const std::string dir = engine::FileUtils::instance().writablePath();
    struct Case {
        const char* address;
        const char* name;
    };
    // The name is the address without its colons, slashes, backslashes and dots, plus an ending:
    // .png if the address ends in exactly that, otherwise .jpg, as for .webp and the upper-case
    // .PNG. A query ending in .png counts too. With slashes and dots gone, an address full of ../
    // still names a file directly in the directory.
    for (Case c :
         {Case{"http://cdn.example.com/icons/a1.png", "httpcdnexamplecomiconsa1png.png"},
          Case{"https://h.example/i.jpg?as=.png", "httpshexampleijpg?as=png.png"},
          Case{"http://h.example/pic.webp", "httphexamplepicwebp.jpg"},
          Case{"http://h.example/PIC.PNG", "httphexamplePICPNG.jpg"},
          Case{"http://h/../../etc/passwd", "httphetcpasswd.jpg"}, Case{"a\\b:c.d", "abcd.jpg"}}) {
        EXPECT_EQ(DtModel::getImagePath(c.address), dir + c.name) << c.address;
    }
    std::string dotted;
    // A million characters, half of them dots to drop. Removing them one at a time, shifting the
    // rest on each removal, would make this quadratic and very slow.
    for (int i = 0; i < 500000; ++i) dotted += "a.";
    EXPECT_EQ(DtModel::getImagePath(dotted.c_str()), dir + std::string(500000, 'a') + ".jpg");
    // Only the four punctuation marks tell these apart, so they share a file.
    EXPECT_EQ(DtModel::getImagePath("http://a.b/c"), DtModel::getImagePath("http:/ab.c"));
    EXPECT_TRUE(logged("getImagePath=" + dir + "abcd.jpg"));
}

TEST_F(DtModelTest, OnlyPicturesOfAtLeast5000BytesAreShownFetchedOrCached) {
    // The floor is inclusive: 4999 bytes are refused and 5000 are shown. The path tells the test
    // server the picture's size in pixels, then its length in bytes.
    for (int bytes : {4999, 5000}) {
        SCOPED_TRACE(bytes);
        std::string address = server().url("/pic/40x30/" + std::to_string(bytes) + "/floor.png");
        DtModel* first = icon();
        engine::Size before = first->getContentSize();
        EXPECT_TRUE(first->initNetPic(address.c_str()));
        // The request has only been queued here; the default has to stay until the answer is
        // delivered.
        EXPECT_TRUE(showsDefault(first));
        ASSERT_TRUE(waitForHttp());
        // The file is written even when the picture is below the floor. That file is what keeps
        // the second icon below from asking again, although it shows the default.
        EXPECT_EQ(cacheSize(address), static_cast<uintmax_t>(bytes));
        bool usable = bytes >= 5000;
        EXPECT_EQ(shows(first, address), usable);
        // At its own size, not the default picture's.
        EXPECT_EQ(first->getContentSize(), (usable ? engine::Size{40, 30} : before));

        // With the textures gone from memory, the next icon can only get its picture from the
        // file, as in a later run.
        forgetTextures();
        DtModel* later = icon();
        EXPECT_TRUE(later->initNetPic(address.c_str()));
        EXPECT_EQ(pending(), 0u) << "a cached address is never fetched again";
        EXPECT_EQ(shows(later, address), usable);
        EXPECT_EQ(later->textureName(), usable ? DtModel::getImagePath(address.c_str()) : kDefault);
    }
}

TEST_F(DtModelTest, WhatIsNotAPictureOrCannotBeKeptLeavesTheDefaultAndIsFetchedAgain) {
    struct Case {
        std::string address;
        bool cached;  // a file is left that stops later fetches
    };
    // Most file systems allow 255 bytes in a file name, so this picture arrives whole but cannot
    // be written under its cache name.
    const std::string longName(300, 'n');
    // Only the last case leaves a file: its 6000 bytes are over the floor and get stored, and they
    // turn out not to be a picture only when they are decoded.
    for (const Case& c :
         {Case{server().url("/nothing/here.png"), false}, Case{"file:///etc/passwd", false},
          Case{server().url("/to-file/x.png"), false},
          Case{server().url("/pic/40x30/6000/" + longName + ".png"), false},
          Case{server().url("/junk/6000/j.png"), true}}) {
        // Cut to 60 characters because one address carries the 300-letter name.
        SCOPED_TRACE(c.address.substr(0, 60));
        DtModel* sprite = icon();
        sprite->initNetPic(c.address.c_str());
        ASSERT_TRUE(waitForHttp());
        EXPECT_TRUE(showsDefault(sprite));
        EXPECT_EQ(cacheSize(c.address) > 0, c.cached);
        // The second load shows what the first left behind: without a file it queues a request at
        // once, with one it queues none.
        sprite->initNetPic(c.address.c_str());
        EXPECT_EQ(pending(), c.cached ? 0u : 1u);
        EXPECT_TRUE(showsDefault(sprite));
        // Empties the queue, so that the next case counts only its own requests.
        ASSERT_TRUE(waitForHttp());
    }
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("is not a picture; the default stays"));
}

TEST_F(DtModelTest, ShortAddressesStartNothingAndTwoLoadsOfOneAddressFetchTwice) {
    DtModel* sprite = icon();
    for (const char* address : {"", "abc"}) {
        // An address this short is no error: the call returns true, queues nothing and leaves the
        // default in place.
        EXPECT_TRUE(sprite->initNetPic(address));
        EXPECT_EQ(pending(), 0u) << address;
        EXPECT_TRUE(showsDefault(sprite));
    }
    std::string address = server().url("/pic/64x48/6000/twice.png");
    sprite->initNetPic(address.c_str());
    // No file exists until the first answer has been handled, and a request under way is not
    // looked up, so this call queues its own. Both answers end in the same file and the same
    // picture.
    sprite->initNetPic(address.c_str());
    EXPECT_EQ(pending(), 2u);
    ASSERT_TRUE(waitForHttp());
    EXPECT_TRUE(shows(sprite, address));
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{64, 48}));
}

}  // namespace
}  // namespace promotest
