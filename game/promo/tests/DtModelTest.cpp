// The remote picture sprite against the local promotion server: a cache file per address, the
// 5000-byte floor for fetched and cached pictures, pictures at their own size and decoded by
// what they are, the icons' size limit, fetches that fail and are tried again, cached files
// that no longer decode, and remote input that must not be taken for a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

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

// Each address has a file of its own: addresses the punctuation alone tells apart do not
// share one, and no name leaves the folder. The ending follows ".png" in the address.
TEST_F(DtModelTest, EveryAddressHasACacheFileOfItsOwnInTheWritableDirectory) {
    const std::string dir = engine::FileUtils::instance().writablePath();
    EXPECT_EQ(DtModel::getImagePath("http://cdn.example.com/icons/a1.png"),
              dir + "icon-http%3A%2F%2Fcdn.example.com%2Ficons%2Fa1.png.png");
    const char* addresses[] = {"http://h.example/good/1.png",
                               "http://h.example/good1.png",
                               "http://a.b/c",
                               "http:/ab.c",
                               "a\\b:c.d",
                               "abcd",
                               "http://h/../../etc/passwd",
                               "http://h/%2F",
                               "http://h//",
                               "https://h.example/i.jpg?as=.png",
                               "http://h.example/PIC.PNG",
                               "http://h.example/x y"};
    std::set<std::string> names;
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        std::string path = DtModel::getImagePath(address);
        ASSERT_TRUE(path.starts_with(dir));
        std::string name = path.substr(dir.size());
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_TRUE(name.starts_with("icon-"));
        bool png = std::string(address).find(".png") != std::string::npos;
        EXPECT_TRUE(name.ends_with(png ? ".png" : ".jpg"));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(addresses));
    // No address, no file; one too long for a file name is fetched but not kept.
    EXPECT_EQ(DtModel::getImagePath(""), "");
    EXPECT_EQ(DtModel::getImagePath(std::string(300, 'a').c_str()), "");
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

TEST_F(DtModelTest, WhatIsNotAPictureLeavesTheDefaultAndIsFetchedAgain) {
    for (const std::string& address :
         {server().url("/nothing/here.png"), std::string("file:///etc/passwd"),
          server().url("/to-file/x.png"), server().url("/junk/6000/j.png"),
          server().url("/pic/1025x30/6000/wide.png"), server().url("/pic/30x1025/6000/tall.png")}) {
        SCOPED_TRACE(address.substr(0, 60));
        DtModel* sprite = icon();
        sprite->initNetPic(address.c_str());
        ASSERT_TRUE(waitForHttp());
        EXPECT_TRUE(showsDefault(sprite));
        EXPECT_EQ(cacheSize(address), 0u) << "nothing is kept that would stop later fetches";
        sprite->initNetPic(address.c_str());
        EXPECT_EQ(pending(), 1u);
        EXPECT_TRUE(showsDefault(sprite));
        ASSERT_TRUE(waitForHttp());
    }
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("is not a picture; the default stays"));
    EXPECT_TRUE(logged("1025 x 30 is empty or above the size limit"));
}

// Icons are shown at 140 x 140: up to 1024 on a side is taken, and an address too long for a
// file name still shows its picture, fetched each time rather than kept.
TEST_F(DtModelTest, IconsUpToTheirLimitAndAtLongAddressesShow) {
    const std::string longName(300, 'n');
    for (const std::string& address : {server().url("/pic/1024x1024/30000/big.png"),
                                       server().url("/pic/40x30/6000/" + longName + ".png")}) {
        SCOPED_TRACE(address.substr(0, 60));
        DtModel* sprite = icon();
        sprite->initNetPic(address.c_str());
        ASSERT_TRUE(waitForHttp());
        EXPECT_FALSE(showsDefault(sprite));
    }
    EXPECT_EQ(cacheSize(server().url("/pic/1024x1024/30000/big.png")), 30000u);
}

// A PNG at an address without ".png" is kept as ".jpg", as the game names it, and shows,
// fetched and from the cache: pictures are decoded by what they are.
TEST_F(DtModelTest, APngAtAnAddressWithoutPngShows) {
    std::string address = server().url("/pic/50x40/6000/img/stars");
    ASSERT_TRUE(DtModel::getImagePath(address.c_str()).ends_with(".jpg"));
    DtModel* first = icon();
    first->initNetPic(address.c_str());
    ASSERT_TRUE(waitForHttp());
    EXPECT_TRUE(shows(first, address));
    EXPECT_EQ(first->getContentSize(), (engine::Size{50, 40}));
    forgetTextures();
    DtModel* later = icon();
    later->initNetPic(address.c_str());
    EXPECT_EQ(pending(), 0u);
    EXPECT_TRUE(shows(later, address));
    EXPECT_EQ(later->getContentSize(), (engine::Size{50, 40}));
}

// A cached file cut short (a kill mid-save in an older game) or damaged would stand in for
// the picture for good: it is removed and fetched again.
TEST_F(DtModelTest, ACachedFileThatDoesNotDecodeIsRemovedAndFetchedAgain) {
    std::string address = server().url("/pic/40x30/6000/cut.png");
    DtModel* first = icon();
    first->initNetPic(address.c_str());
    ASSERT_TRUE(waitForHttp());
    std::string path = DtModel::getImagePath(address.c_str());
    std::filesystem::resize_file(path, 5500);  // past the floor, missing its end
    forgetTextures();
    DtModel* later = icon();
    later->initNetPic(address.c_str());
    EXPECT_TRUE(showsDefault(later));
    EXPECT_EQ(pending(), 1u);
    EXPECT_TRUE(logged("removed, fetched again"));
    ASSERT_TRUE(waitForHttp());
    EXPECT_TRUE(shows(later, address));
    EXPECT_EQ(cacheSize(address), 6000u);
}

// A sprite given a new address before the old one answered: each answer is kept under its own
// address, and the sprite shows the one it was last given.
TEST_F(DtModelTest, EachAnswerIsKeptUnderItsOwnAddress) {
    std::string good = server().url("/pic/40x30/6000/first.png");
    std::string failing = server().url("/nothing/second.png");
    std::string later = server().url("/pic/64x48/6000/third.png");
    DtModel* sprite = icon();
    sprite->initNetPic(good.c_str());
    sprite->initNetPic(failing.c_str());
    ASSERT_TRUE(waitForHttp());
    EXPECT_EQ(cacheSize(good), 6000u);
    EXPECT_EQ(cacheSize(failing), 0u);
    EXPECT_TRUE(showsDefault(sprite)) << "the failed address has no picture";
    sprite->initNetPic(later.c_str());
    sprite->initNetPic(good.c_str());  // cached: shown at once
    ASSERT_TRUE(waitForHttp());
    EXPECT_TRUE(shows(sprite, good));
    EXPECT_EQ(cacheSize(later), 6000u);
}

TEST_F(DtModelTest, ShortAddressesStartNothingAndOneAddressIsFetchedOnceForAll) {
    DtModel* sprite = icon();
    for (const char* address : {"", "abc"}) {
        EXPECT_TRUE(sprite->initNetPic(address));
        EXPECT_EQ(pending(), 0u) << address;
        EXPECT_TRUE(showsDefault(sprite));
    }
    std::string address = server().url("/pic/64x48/6000/twice.png");
    DtModel* other = icon();
    sprite->initNetPic(address.c_str());
    sprite->initNetPic(address.c_str());
    other->initNetPic(address.c_str());
    EXPECT_EQ(pending(), 1u);
    ASSERT_TRUE(waitForHttp());
    for (DtModel* s : {sprite, other}) {
        EXPECT_TRUE(shows(s, address));
        EXPECT_EQ(s->getContentSize(), (engine::Size{64, 48}));
    }
}

}  // namespace
}  // namespace promotest
