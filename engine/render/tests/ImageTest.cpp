/*
 * Tests Image on small pictures built in memory: which bytes decode, which are refused, and what
 * the object holds afterwards. Helpers damage valid PNG and JPEG data in one chosen place, so a
 * refusal can be tied to that change. LogCapture checks what each attempt logs. The ImageFromFile
 * tests then run the same decoding through FileUtils, with a content filter and a format hint
 * installed for each test and replaced after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "TestPictures.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

using test::near;

// Colours differ per column and row, so a misplaced pixel or swapped channel shows: (2, 2) is {80,
// 180, 200, 255}. Column 0 is half transparent, which gives the PNG a real alpha channel. Red fits
// a byte up to x = 6 and green up to y = 2.
Color4B gradient(int x, int y) {
    return {uint8_t(40 * x), uint8_t(90 * y), 200, uint8_t(x == 0 ? 128 : 255)};
}

// Overwrites the size in place: 16385 becomes the bytes 00 00 40 01. The chunk's checksum is left
// as it was, so the result suits only cases that expect a refusal. The data must hold at least 24
// bytes.
std::vector<uint8_t> withPngSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // IHDR width and height, big-endian, right after the signature and the chunk header.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = uint8_t(w >> (24 - 8 * i));
        png[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    return png;
}

// A text chunk right after the header that claims far more bytes than the file has.
std::vector<uint8_t> withOversizedChunk(std::vector<uint8_t> png) {
    // The length field claims 0x7ffffff0 = 2147483632 bytes, while only two bytes of text follow
    // before the original chunks resume.
    const std::vector<uint8_t> chunk = {0x7f, 0xff, 0xff, 0xf0, 't', 'E', 'X', 't', 'a', 'b'};
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // signature 8 + IHDR 25
    return png;
}

// Finds a baseline (c0) or progressive (c2) frame marker and replaces the width, which sits seven
// bytes after it, high byte first: 20000 becomes 4e 20. The loop bound keeps the last byte written
// inside the data.
std::vector<uint8_t> withJpegWidth(std::vector<uint8_t> jpeg, uint16_t w) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            jpeg[i + 7] = uint8_t(w >> 8);
            jpeg[i + 8] = uint8_t(w);
            return jpeg;
        }
    }
    // ADD_FAILURE records the failure without stopping the test, so a value must still be
    // returned.
    ADD_FAILURE() << "no start-of-frame marker";
    return jpeg;
}

// Goes through a temporary file, because SDL_SaveBMP takes a file name, and reads the bytes back.
std::vector<uint8_t> bmpBytes(int w, int h) {
    test::TempDir dir;
    SDL_Surface* s = test::makeSurface(w, h, [](int, int) { return Color4B{1, 2, 3, 255}; });
    SDL_SaveBMP(s, dir.file("p.bmp").c_str());
    SDL_FreeSurface(s);
    FILE* f = std::fopen(dir.file("p.bmp").c_str(), "rb");
    std::vector<uint8_t> data;
    // The int keeps EOF distinct from a 0xff byte.
    for (int c; (c = std::fgetc(f)) != EOF;) data.push_back(uint8_t(c));
    std::fclose(f);
    return data;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    ImageFormat format;
    bool decodes;
    // Refused cases leave these defaults in place, so the test also expects a failed Image to
    // report zero size and no alpha.
    int width = 0, height = 0;
    bool alpha = false;
};

TEST(Image, DecodesWhatItShouldAndRefusesTheRestWithOneLogLine) {
    const auto png = test::pngBytes(4, 3, gradient);
    const auto jpeg = test::jpegBytes(8, 8, {200, 40, 40, 255});
    auto truncatedGzip = test::gzipBytes(png);
    // Half the stream keeps a valid gzip header, so it is taken for gzip but runs out of input
    // before its end.
    truncatedGzip.resize(truncatedGzip.size() / 2);
    // The size cases separate the two limits. 16385 by 1 breaks the side limit with few pixels,
    // while 8193 by 8193 keeps both sides below 16384 but has 67125249 pixels, more than 64 * 1024
    // * 1024 = 67108864.
    const std::vector<DecodeCase> cases = {
        {"png, detected", png, ImageFormat::Auto, true, 4, 3, true},
        {"png, forced", png, ImageFormat::Png, true, 4, 3, true},
        {"jpeg, detected", jpeg, ImageFormat::Auto, true, 8, 8, false},
        {"jpeg, forced", jpeg, ImageFormat::Jpeg, true, 8, 8, false},
        {"gzip'd png", test::gzipBytes(png), ImageFormat::Auto, true, 4, 3, true},
        {"gzip'd png, forced", test::gzipBytes(png), ImageFormat::Png, true, 4, 3, true},
        {"png forced through jpeg", png, ImageFormat::Jpeg, false},
        {"jpeg forced through png", jpeg, ImageFormat::Png, false},
        {"broken bytes", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, ImageFormat::Auto, false},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + 40), ImageFormat::Png,
         false},
        {"truncated gzip", truncatedGzip, ImageFormat::Auto, false},
        {"empty", {}, ImageFormat::Auto, false},
        {"zero width", withPngSize(png, 0, 3), ImageFormat::Auto, false},
        {"side above 16384", withPngSize(png, 16385, 1), ImageFormat::Png, false},
        {"above 64 Mpx", withPngSize(png, 8193, 8193), ImageFormat::Auto, false},
        {"jpeg side above 16384", withJpegWidth(jpeg, 20000), ImageFormat::Jpeg, false},
        // Other formats are not decoded at all: their decoders allocate whatever the header
        // claims before the limit could look at it.
        {"bmp above 16384", bmpBytes(16385, 1), ImageFormat::Auto, false},
        {"small bmp", bmpBytes(2, 2), ImageFormat::Auto, false},
        {"small bmp, forced png", bmpBytes(2, 2), ImageFormat::Png, false},
        {"pnm", bytesOf("P6 2 2 255\n0123456789ab"), ImageFormat::Auto, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new Image for each case keep log lines and pixels of one case out of
        // the next one's checks.
        LogCapture logs;
        Image image;
        EXPECT_EQ(image.initWithData(c.bytes.data(), c.bytes.size(), c.format), c.decodes);
        EXPECT_EQ(logs.lines().size(), c.decodes ? 0u : 1u);
        EXPECT_EQ(image.surface() != nullptr, c.decodes);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
    }
}

// The decoder would read past the end of the data and checksum the missing bytes for
// minutes; such pictures are refused before it runs.
TEST(Image, PngChunksReachingPastTheDataAreRefusedBeforeDecoding) {
    const auto png = test::pngBytes(4, 3, gradient);
    // The end chunk has no data, so its length, type and checksum make up exactly the last 12
    // bytes that the second case removes.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"oversized chunk", withOversizedChunk(png)},
        {"no end chunk", std::vector<uint8_t>(png.begin(), png.end() - 12)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithData(bytes.data(), bytes.size(), ImageFormat::Png));
        // ASSERT rather than EXPECT, since the next line indexes the first log line.
        ASSERT_EQ(logs.lines().size(), 1u);
        // The wording shows that the chunk check refused the picture; a decoder error would also
        // have returned false.
        EXPECT_NE(logs.lines()[0].find("runs past the end"), std::string::npos) << logs.lines()[0];
    }
}

TEST(Image, KeepsThePixelsInRgbaOrder) {
    const auto png = test::pngBytes(4, 3, gradient);
    Image image;
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Auto));
    // RGBA32 names the order of the bytes in memory, whatever the machine's endianness.
    EXPECT_EQ(image.surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {2, 2}})
        EXPECT_EQ(test::pixelAt(image.surface(), x, y), gradient(x, y)) << x << "," << y;

    const auto jpeg = test::jpegBytes(8, 8, {200, 40, 40, 255});
    // Decodes into the Image that still holds the PNG, so this also covers replacing a picture.
    ASSERT_TRUE(image.initWithData(jpeg.data(), jpeg.size(), ImageFormat::Jpeg));
    // JPEG is lossy, so the even colour is compared with a tolerance of 6 instead of exactly.
    EXPECT_TRUE(near(test::pixelAt(image.surface(), 4, 4), {200, 40, 40, 255}, 6));
}

TEST(Image, FailedDecodeLeavesNoOldPicture) {
    const auto png = test::pngBytes(4, 3, gradient);
    Image image;
    ASSERT_TRUE(image.initWithData(png.data(), png.size(), ImageFormat::Auto));
    // A null pointer with a size that is not zero has to fail, and the 4x3 picture decoded before
    // must be gone.
    EXPECT_FALSE(image.initWithData(nullptr, 10, ImageFormat::Auto));
    EXPECT_EQ(image.surface(), nullptr);
    EXPECT_EQ(image.width(), 0);
}

// What a game does for its disguised pictures: a filter restores the bytes of files with
// its ending, and the format hint names their decoder.
class ImageFromFile : public ::testing::Test {
protected:
    void SetUp() override {
        files.setSearchPaths({dir.path()});
        // Undoes shifted() byte by byte. Both wrap modulo 256, so every value survives: 250 is
        // stored as 7, and 7 - 13 comes back as 250.
        files.setContentFilter(".shifted", [](std::vector<uint8_t>& bytes) {
            for (auto& b : bytes) b = uint8_t(b - 13);
        });
        files.setImageFormatHint([](const std::string& path) {
            return path.ends_with(".shifted") ? ImageFormat::Png : ImageFormat::Auto;
        });
    }
    // FileUtils::instance() is shared, so the search path, filter and hint set above would
    // otherwise carry over into later tests.
    void TearDown() override {
        files.setSearchPaths({});
        files.setContentFilter(".shifted", {});
        files.setImageFormatHint({});
    }
    static std::vector<uint8_t> shifted(std::vector<uint8_t> bytes) {
        for (auto& b : bytes) b = uint8_t(b + 13);
        return bytes;
    }

    test::TempDir dir;
    FileUtils& files = FileUtils::instance();
    std::vector<uint8_t> png = test::pngBytes(4, 3, gradient);
};

TEST_F(ImageFromFile, FilteredFileDecodesWithTheHintedDecoder) {
    test::writeFile(dir.file("pic.shifted"), shifted(png));
    Image image;
    ASSERT_TRUE(image.initWithFile("pic.shifted"));
    // The lookup used a bare name, but path() gives the full path of the file found.
    EXPECT_EQ(image.path(), dir.file("pic.shifted"));
    EXPECT_EQ(test::pixelAt(image.surface(), 3, 0), gradient(3, 0));
}

TEST_F(ImageFromFile, OtherEndingsAndUnshiftedFilesDoNotDecodeAsDisguised) {
    test::writeFile(dir.file("upper.SHIFTED"), shifted(png));  // ending compared case-sensitively
    test::writeFile(dir.file("plain.shifted"), png);           // restoring ruins a plain file
    test::writeFile(dir.file("plain.png"), png);
    Image image;
    // Neither the filter nor the PNG hint applies to this ending, so the still shifted bytes are
    // judged by content and match no known header.
    EXPECT_FALSE(image.initWithFile("upper.SHIFTED"));
    // The filter turns the first signature byte from 0x89 into 0x7c, so the PNG decoder has
    // nothing it recognises.
    EXPECT_FALSE(image.initWithFile("plain.shifted"));
    EXPECT_TRUE(image.initWithFile("plain.png"));
}

TEST_F(ImageFromFile, PictureDecodesOnlyAsTheFormatItsNameSays) {
    const auto jpeg = test::jpegBytes(8, 8, {200, 40, 40, 255});
    test::writeFile(dir.file("bmp.png"), bmpBytes(2, 2));
    test::writeFile(dir.file("jpeg.png"), jpeg);
    test::writeFile(dir.file("png.jpg"), png);
    test::writeFile(dir.file("jpeg.jpg"), jpeg);
    test::writeFile(dir.file("png.bin"), png);
    Image image;
    // Each name promises another format than its content: a BMP and a JPEG called .png, and a PNG
    // called .jpg. The JPEG and the PNG are intact, so only the mismatch can refuse them.
    for (const char* name : {"bmp.png", "jpeg.png", "png.jpg"}) {
        LogCapture logs;
        EXPECT_FALSE(image.initWithFile(name)) << name;
        EXPECT_TRUE(logs.contains("refused")) << name;
    }
    EXPECT_TRUE(image.initWithFile("jpeg.jpg"));
    EXPECT_TRUE(image.initWithFile("png.bin"));  // an ending that promises nothing: by content
}

TEST_F(ImageFromFile, MissingFileIsOneLogLine) {
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithFile("nowhere.png"));
    // Exactly one line, so the lookup and the decoder must not both report the same missing file.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("nowhere.png"));
}

}  // namespace
}  // namespace engine
