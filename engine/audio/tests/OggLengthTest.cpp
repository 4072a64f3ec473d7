/*
 * Checks oggVorbisSeconds() on tones of known length and on files it must refuse. TestSounds makes
 * the sources and head() cuts them short. Good files are compared by sample count; refused ones
 * must give no value and a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSounds.h"
#include "engine/audio/detail/OggLength.h"

namespace engine::testing {
namespace {

// The first `bytes` of `file`, written beside it as `name`.
std::string head(TestSounds& sounds, const std::string& file, std::uintmax_t bytes,
                 const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    // The result has exactly `bytes` bytes; a shorter source would leave NULs at the end.
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    std::string cut = sounds.missing(name);
    // The temporary stream closes at the end of this statement, so the data is on disk before the
    // path is returned.
    std::ofstream(cut, std::ios::binary) << data;
    return cut;
}

TEST(OggLengthTest, TheLastPageCountsEverySampleTheStreamPlays) {
    TestSounds sounds;
    // Lengths run from 0.02 s at 22050 Hz, 441 samples, to 61 s at 16000 Hz, 976000 samples.
    const struct {
        double seconds;
        int rate;
    } cases[] = {{2.25, 16000}, {0.02, 22050}, {4.5, 44100}, {61.0, 16000}};
    for (const auto& c : cases) {
        const std::string file =
            sounds.ogg("tone-" + std::to_string(c.rate) + ".ogg", c.seconds, c.rate);
        SCOPED_TRACE(file);
        ASSERT_FALSE(file.empty()) << "sox made no test sound";
        std::string why;
        const auto seconds = detail::oggVorbisSeconds(file, why);
        // ASSERT and not EXPECT, because the value is dereferenced below.
        ASSERT_TRUE(seconds) << why;
        // To the sample: what the stream counts, not what the bit rate suggests.
        EXPECT_EQ(std::lround(*seconds * c.rate), std::lround(c.seconds * c.rate));
    }
}

TEST(OggLengthTest, AStreamThatDoesNotEndOnAWholePageHasNoLength) {
    TestSounds sounds;
    const std::string whole = sounds.ogg("whole.ogg", 3.0);
    // Stops here when no sound was made, since file_size() throws on a path that does not exist.
    ASSERT_FALSE(whole.empty()) << "sox made no test sound";
    const auto size = std::filesystem::file_size(whole);
    // 40 bytes end inside the first page, which takes 27 + 1 + 30 = 58 for a Vorbis identification
    // header. Dropping one byte leaves the last page incomplete, so no page runs to the end of the
    // file.
    const std::string files[] = {head(sounds, whole, 40, "headers-cut.ogg"),
                                 head(sounds, whole, size - 1, "last-page-cut.ogg"),
                                 head(sounds, whole, size / 2, "halved.ogg"),
                                 sounds.garbage("words.ogg"),
                                 sounds.wav("pcm.wav", 1.0),
                                 sounds.missing("gone.ogg")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Fresh for each file, so a reason found below was set by this call.
        std::string why;
        EXPECT_FALSE(detail::oggVorbisSeconds(file, why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace engine::testing
