/*
 * Checks which folder findAssetTree picks and what assetTreeVersion reads from it, on a throwaway
 * prefix where SetUp creates only bin and each test adds asset folders as it goes, so that the
 * same call gives a new answer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/desktop/AssetTree.h"

namespace {

namespace fs = std::filesystem;

// A prefix laid out as a build folder (bin/assets) or an install (share/lumafield/assets).
class AssetTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's prefix.
        root_ = fs::temp_directory_path() / ("asset-tree-" + std::to_string(::getpid()));
        fs::create_directories(bin());
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string bin() const { return (root_ / "bin").string(); }
    fs::path installed() const { return root_ / "share" / "lumafield" / "assets"; }

    fs::path root_;
};

TEST_F(AssetTreeTest, OptionThenBesideTheBinaryThenTheInstalledShare) {
    const std::string beside = (fs::path(bin()) / "assets").string();
    EXPECT_EQ(findAssetTree("", bin()), beside);  // neither there: named for the log line

    fs::create_directories(installed());
    EXPECT_EQ(findAssetTree("", bin()), installed().string());
    // SDL's base path ends in a separator, so both spellings must give the same folder.
    EXPECT_EQ(findAssetTree("", bin() + "/"), installed().string());

    fs::create_directories(beside);
    EXPECT_EQ(findAssetTree("", bin()), beside);
    // The option wins as given, without a check that the folder exists.
    EXPECT_EQ(findAssetTree("/elsewhere/assets", bin()), "/elsewhere/assets");
}

TEST_F(AssetTreeTest, VersionIsTheFirstLineOfTheTreesVersionFile) {
    fs::create_directories(installed());
    EXPECT_EQ(assetTreeVersion(installed().string()), "unknown");
    std::ofstream(installed() / "VERSION") << "0123456789abcdef (assetc-1)\n";
    EXPECT_EQ(assetTreeVersion(installed().string()), "0123456789abcdef (assetc-1)");
}

}  // namespace
