/*
 * Runs FileUtils against real files in a temporary folder: lookup order, refused names, directory
 * creation, the writable path, text reads, content filters and the image hint. FileUtils is one
 * object for the whole process, so whatever a test sets would reach the next one. The fixture
 * therefore clears search paths, filters and the hint after each test, while tests that move the
 * writable directory save the old one first and put it back at the end. Log lines are captured
 * where the number of messages is part of the behaviour.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "testsupport/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT leaves only this helper, not the calling test, and works only in functions returning
    // void.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

class FileUtilsTest : public ::testing::Test {
protected:
    // An empty function removes a filter, and removing one that was never set does nothing, so the
    // same list serves each test. A test that registers another ending has to add it here.
    void TearDown() override {
        files.setSearchPaths({});
        for (const char* ending : {".shift", "b.shift", ".json"})
            files.setContentFilter(ending, {});
        files.setImageFormatHint({});
    }
    // The result has no trailing slash, so expectations about stored folders add one.
    std::string at(const std::string& rel) const { return (root / rel).string(); }

    // Members are built in the order declared, so temp has to come before root, which takes its
    // path.
    testsupport::TempDir temp{"lumafield-files"};
    fs::path root = temp.path();
    FileUtils& files = FileUtils::instance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    // The two copies differ in content, so the read at the end shows which folder won.
    writeFile(root / "low/both.txt", "low");
    writeFile(root / "high/both.txt", "high");
    writeFile(root / "low/only-low.txt", "x");
    files.addSearchPath(at("low"));
    // Added second but at the front, so "high" is tried before "low".
    files.addSearchPath(at("high"), /*front=*/true);
    EXPECT_EQ(files.searchPaths().front(), at("high") + "/");
    EXPECT_EQ(files.fullPathForFilename("both.txt"), at("high/both.txt"));
    // Missing in "high", so the lookup goes on to the second folder.
    EXPECT_EQ(files.fullPathForFilename("only-low.txt"), at("low/only-low.txt"));
    EXPECT_EQ(files.fullPathForFilename("none.txt"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    // Absolute names pass through only when they exist.
    EXPECT_EQ(files.fullPathForFilename(at("low/both.txt")), at("low/both.txt"));
    EXPECT_EQ(files.fullPathForFilename(at("low/none.txt")), "");
    EXPECT_TRUE(files.isFileExist("both.txt"));
    EXPECT_FALSE(files.isFileExist("none.txt"));
    EXPECT_EQ(files.getStringFromFile("both.txt"), "high");
}

// A game started as `--assets assets` from its build folder: the full path a lookup gives must
// still name the file when it is looked up again, from any working directory.
TEST_F(FileUtilsTest, RelativeSearchPathIsMadeAbsoluteWhenAdded) {
    writeFile(root / "assets/pic/a.png", "a");
    fs::path before = fs::current_path();
    // The working directory is changed only around addSearchPath. By the time of the lookups it is
    // back, so a path stored as plain "assets" would no longer find the file.
    fs::current_path(root);
    files.addSearchPath("assets");
    fs::current_path(before);
    EXPECT_EQ(files.searchPaths().front(), at("assets") + "/");
    std::string full = files.fullPathForFilename("pic/a.png");
    EXPECT_EQ(full, at("assets/pic/a.png"));
    // The second lookup takes the branch for absolute names, which accepts the path because it
    // starts with the stored root.
    EXPECT_EQ(files.fullPathForFilename(full), full);
    EXPECT_EQ(files.getStringFromFile(full), "a");
}

TEST_F(FileUtilsTest, NamesLeavingTheRootsAreRefusedAndLoggedOnce) {
    writeFile(root / "assets/pic/a.png", "a");
    writeFile(root / "secret.txt", "s");
    writeFile(root / "data/icon.png", "i");
    // Taken before anything is changed; the last line of the test restores it.
    std::string before = files.writablePath();
    // Only "assets" and "data" become roots. secret.txt lies beside them in the temporary folder:
    // it exists, so an empty answer must come from the refusal.
    files.addSearchPath(at("assets"));
    files.setWritablePath(at("data"));
    struct Case {
        std::string name;
        std::string full;
    };
    // The names that are allowed come back in their own spelling. "assets/../secret.txt" starts
    // with the root as text and is caught only after normalising. The explicit length 14 keeps the
    // ".txt" behind the NUL: 9 characters, the NUL, then 4 more.
    const std::vector<Case> cases = {
        {"pic/a.png", at("assets/pic/a.png")},
        {"pic/../pic/a.png", at("assets/pic/../pic/a.png")},
        {at("assets/pic/a.png"), at("assets/pic/a.png")},
        {at("data/icon.png"), at("data/icon.png")},
        {"../secret.txt", ""},
        {"pic/../../secret.txt", ""},
        {at("secret.txt"), ""},
        {at("assets/../secret.txt"), ""},
        {"/etc/passwd", ""},
        {std::string("pic/a.png\0.txt", 14), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_EQ(files.fullPathForFilename(c.name), c.full);
        // This read looks the name up a second time, so the count of one below also proves that
        // the repeat is not logged. The list of logged names is never cleared, so a refused name
        // used here must not have been refused earlier in the process.
        EXPECT_EQ(files.getDataFromFile(c.name).empty(), c.full.empty());
        size_t refusals = 0;
        // Each line containing "refused" adds 1. The "cannot read file" line of the failed read is
        // not counted.
        for (const auto& line : logs.lines()) refusals += line.find("refused") != std::string::npos;
        EXPECT_EQ(refusals, c.full.empty() ? 1u : 0u);
    }
    files.setWritablePath(before);
}

TEST_F(FileUtilsTest, DirectoriesAreCreatedWithTheirParents) {
    std::string deep = at("a/b/c");
    EXPECT_FALSE(files.isDirectoryExist(deep));
    // One call has to make all three levels, as none of them exists yet.
    EXPECT_TRUE(files.createDirectory(deep));
    EXPECT_TRUE(files.isDirectoryExist(deep));
    // The slash adds one more prefix, the whole path again, and mkdir's EEXIST for it is accepted.
    EXPECT_TRUE(files.createDirectory(deep + "/"));  // already there
    writeFile(root / "plain", "x");
    EXPECT_FALSE(files.isDirectoryExist(at("plain")));
    // mkdir on "plain" itself reports EEXIST and is passed over; the failure comes one step later,
    // at "plain/sub".
    EXPECT_FALSE(files.createDirectory(at("plain/sub")));  // a file is in the way
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndIsCreated) {
    std::string before = files.writablePath();
    files.setWritablePath(at("data/save"));
    // setWritablePath only stores the path; this call creates the folder, so it has to come before
    // the check on disk.
    EXPECT_EQ(files.writablePath(), at("data/save") + "/");
    EXPECT_TRUE(fs::is_directory(at("data/save")));
    files.setWritablePath(before);
}

// One default data directory: the per-user one of the names the host gives.
TEST_F(FileUtilsTest, TheDefaultWritablePathIsNamedByTheHost) {
    std::string before = files.writablePath();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold after setenv.
    std::string savedXdg = xdg ? xdg : "";
    // SDL builds the per-user directory on Linux from this variable, which keeps the test out of
    // the real home folder.
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    files.setApplicationNames("someone", "somegame");
    // The empty path drops the cached directory; without it the new names would have no effect.
    files.setWritablePath("");
    EXPECT_EQ(files.writablePath(), at("someone/somegame") + "/");
    EXPECT_TRUE(fs::is_directory(at("someone/somegame")));
    files.setApplicationNames("", "");
    // A variable that was unset has to be unset again, since an empty value is not the same as
    // none.
    if (xdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    files.setWritablePath(before);
}

TEST_F(FileUtilsTest, TextReadsEndWithAZeroByteThatTheStringLeavesOut) {
    // The length is given because a plain literal would end at the inner zero.
    writeFile(root / "t.txt", std::string("ab\0c", 4));
    files.addSearchPath(root.string());
    std::vector<uint8_t> bytes = files.readWholeFile("t.txt", /*asText=*/false);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
    bytes = files.readWholeFile("t.txt", /*asText=*/true);
    // Five bytes: the file's four, with its own zero kept, and the one added.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c', 0}));
    EXPECT_EQ(files.getDataFromFile("t.txt").size(), 4u);
    std::string text = files.getStringFromFile("t.txt");
    // The string is built from the byte range, not from a C string, so it runs past the inner
    // zero.
    EXPECT_EQ(text, std::string("ab\0c", 4));
    EXPECT_EQ(text.c_str()[text.size()], '\0');
}

TEST_F(FileUtilsTest, ContentFilterChangesOnlyFilesWithItsEnding) {
    for (const char* name : {"pic.shift", "pic.SHIFT", "pic.shift.png", "pic.png", "data.json"})
        writeFile(root / name, "BCD");
    files.addSearchPath(root.string());
    // Taking 1 from each byte turns "BCD" into "ABC", so the text shows whether the filter ran,
    // and ran just once.
    files.setContentFilter(".shift", [](std::vector<uint8_t>& bytes) {
        for (auto& b : bytes) --b;
    });
    EXPECT_EQ(files.getStringFromFile("pic.shift"), "ABC");
    // The filter sees only the bytes of the file, not the added zero byte.
    EXPECT_EQ(files.readWholeFile("pic.shift", true), (std::vector<uint8_t>{'A', 'B', 'C', 0}));
    EXPECT_EQ(files.getStringFromFile("pic.SHIFT"), "BCD");  // case-sensitive
    EXPECT_EQ(files.getStringFromFile("pic.shift.png"), "BCD");
    EXPECT_EQ(files.getStringFromFile("pic.png"), "BCD");
    EXPECT_EQ(files.getStringFromFile("data.json"), "BCD");

    // The longest matching ending wins; removing a filter restores the plain read.
    writeFile(root / "ab.shift", "BCD");
    // "ab.shift" ends in both ".shift" (6 characters) and "b.shift" (7), so the longer one
    // applies. "pic.shift" has a "c" in that place and keeps the first filter.
    files.setContentFilter("b.shift", [](std::vector<uint8_t>& bytes) { bytes.assign({'Z'}); });
    EXPECT_EQ(files.getStringFromFile("ab.shift"), "Z");
    EXPECT_EQ(files.getStringFromFile("pic.shift"), "ABC");
    files.setContentFilter(".shift", {});
    EXPECT_EQ(files.getStringFromFile("pic.shift"), "BCD");
}

TEST_F(FileUtilsTest, FailedReadsAreEmptyWithOneLogLine) {
    writeFile(root / "empty.txt", "");
    files.addSearchPath(root.string());
    struct Case {
        const char* name;
        bool asText;
    };
    // Both kinds of failure in both modes: in text mode a failed read must not return a lone zero
    // byte.
    for (Case c : {Case{"missing.txt", false},
                   {"missing.txt", true},
                   {"empty.txt", false},
                   {"empty.txt", true}}) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_TRUE(files.readWholeFile(c.name, c.asText).empty());
        EXPECT_EQ(logs.lines().size(), 1u);
        // A missing file is logged by the name asked for and an empty one by its full path; both
        // contain the name.
        EXPECT_TRUE(logs.contains(c.name));
    }
    // A directory is found by the lookup, which tests only for existence, and is turned down by
    // the read, which wants a regular file.
    fs::create_directory(root / "dir");
    LogCapture logs;
    EXPECT_EQ(files.getStringFromFile("dir"), "");
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(FileUtilsTest, ImageFormatHintDecidesPerFullPath) {
    // With no hint set the answer is Auto. These paths need not exist, because the hint gets only
    // the text.
    EXPECT_EQ(files.imageFormatFor("/x/a.shift"), ImageFormat::Auto);
    files.setImageFormatHint([](const std::string& path) {
        return path.ends_with(".shift") ? ImageFormat::Jpeg : ImageFormat::Auto;
    });
    EXPECT_EQ(files.imageFormatFor("/x/a.shift"), ImageFormat::Jpeg);
    EXPECT_EQ(files.imageFormatFor("/x/a.png"), ImageFormat::Auto);
}

}  // namespace
}  // namespace engine
