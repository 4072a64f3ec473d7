// Obfuscated pictures through the engine's real file layer and decoder, with PNG and JPEG
// files made here.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/tests/TestPictures.h"
#include "game/engine-patch/ObfuscatedFiles.h"
#include "testsupport/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ObfuscatedFilesTest : public ::testing::Test {
protected:
    // Runs once before the first test. The temporary directory is a function-local static, so it
    // lasts until the program exits and no test finds it gone. Empty encodings stop the suite
    // here, since comparing empty files would prove nothing.
    static void SetUpTestSuite() {
        static const testsupport::TempDir made("lumafield-obf");
        dir = made.dir();
        installObfuscatedFiles();
        // An 8 x 8 picture, solid orange, encoded as PNG and as JPEG.
        constexpr engine::Color4B kOrange{240, 120, 16, 255};
        png = engine::test::pngBytes(8, 8, [](int, int) { return kOrange; });
        jpeg = engine::test::jpegBytes(8, 8, kOrange);
        ASSERT_FALSE(png.empty());
        ASSERT_FALSE(jpeg.empty());
    }

    // Works on its own copy, so png and jpeg stay as encoded. The cast wraps round at 256: with a
    // shift of 1, a byte of 255 would become 0, and subtracting modulo 256 brings it back.
    static Bytes shifted(Bytes bytes) {
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(b + obfuscated::kShift);
        return bytes;
    }

    static std::string write(const std::string& name, const Bytes& bytes) {
        std::string path = dir + name;
        // The stream is a temporary, flushed and closed at the end of this statement, so the file
        // is complete before a test reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The picture is one solid colour, so a single pixel stands for it; the tolerance of 7 leaves
    // room for JPEG's lossy encoding.
    static bool decodesAsOrange(const std::string& path) {
        engine::Image image;
        if (!image.initWithFile(path)) return false;
        return image.width() == 8 &&
               engine::test::near(engine::test::pixelAt(image.surface(), 0, 0), {240, 120, 16, 255},
                                  7);
    }

    static inline std::string dir;
    static inline Bytes png, jpeg;
};

TEST_F(ObfuscatedFilesTest, ShiftedPicturesDecodeWithTheDecoderTheirEndingNames) {
    EXPECT_TRUE(decodesAsOrange(write("button.ruvex", shifted(png))));
    EXPECT_TRUE(decodesAsOrange(write("bg.rxjpg", shifted(jpeg))));
    // Decoding alone could hide a damaged byte, so the restored file must also equal the PNG
    // exactly.
    EXPECT_EQ(engine::FileUtils::instance().getDataFromFile(dir + "button.ruvex"), png);
}

TEST_F(ObfuscatedFilesTest, PicturesThatAreNotWhatTheirMarkerSaysFailToDecode) {
    // Unshifted bytes come out shifted down: no longer a PNG.
    EXPECT_FALSE(decodesAsOrange(write("plain.ruvex", png)));
    // The ending forces its decoder, whatever the content.
    EXPECT_FALSE(decodesAsOrange(write("jpeg-inside.ruvex", shifted(jpeg))));
    EXPECT_FALSE(decodesAsOrange(write("png-inside.rxjpg", shifted(png))));
}

TEST_F(ObfuscatedFilesTest, UpperCaseMarkerIsNotRestoredAndFailsToDecode) {
    std::string path = write("button.RUVEX", shifted(png));
    EXPECT_EQ(engine::FileUtils::instance().getDataFromFile(path), shifted(png));
    EXPECT_EQ(engine::FileUtils::instance().imageFormatFor(path), engine::ImageFormat::Auto);
    EXPECT_FALSE(decodesAsOrange(path));
}

// The terminator has to be added after the restoring; shifted down with the rest, it would no
// longer be zero.
TEST_F(ObfuscatedFilesTest, TextReadIsTheRestoredBytesAndOneZeroByte) {
    std::string path = write("text.ruvex", shifted(png));
    Bytes expected = png;
    expected.push_back(0);
    EXPECT_EQ(engine::FileUtils::instance().readWholeFile(path, true), expected);
}

TEST_F(ObfuscatedFilesTest, OtherEndingsPassThroughByteForByte) {
    Bytes content = shifted(png);
    // Near misses: "a.ruvexx" ends in "ruvexx", "a.ruvex.png" has the marker in the middle,
    // "aruvex" has six characters but no dot, and "a.Rxjpg" differs only in case.
    for (const char* name :
         {"a.png", "a.json", "a.jpg", "a.ruvexx", "a.ruvex.png", "aruvex", "a.Rxjpg"}) {
        std::string path = write(name, content);
        EXPECT_EQ(engine::FileUtils::instance().getDataFromFile(path), content) << name;
    }
    EXPECT_TRUE(decodesAsOrange(write("ordinary.png", png)));
}

TEST_F(ObfuscatedFilesTest, FormatHintReadsTheLastSixCharacters) {
    struct Case {
        const char* path;
        engine::ImageFormat format;
    };
    // ".ruvex" is exactly six characters and matches, "ruvex" is too short to hold an ending, and
    // "a.ruvex/b.png" has the marker in its directory, its last six being "/b.png".
    for (Case c :
         {Case{"/x/comm/musicOn.ruvex", engine::ImageFormat::Png},
          Case{"gmore/dt/bg.rxjpg", engine::ImageFormat::Jpeg},
          Case{".ruvex", engine::ImageFormat::Png}, Case{"ruvex", engine::ImageFormat::Auto},
          Case{"a.ruvex/b.png", engine::ImageFormat::Auto},
          Case{"a.RXJPG", engine::ImageFormat::Auto}}) {
        EXPECT_EQ(obfuscated::formatFor(c.path), c.format) << c.path;
    }
}

}  // namespace
