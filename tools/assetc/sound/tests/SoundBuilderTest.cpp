/*
 * Runs the whole sound build on small source trees in a scratch folder and judges it by what it
 * leaves behind: decoded audio, file times, printed errors and the two report tables. The fixture
 * writes a valid set of voices, script and one recipe before each test, and a test then overwrites
 * or adds the file it is about and builds again into the same output. Real synthesisers and sox do
 * the work, so lengths and levels are held to ranges rather than to exact samples. The last test
 * stands apart: it compares the names made by the game's own sources with the list of sounds the
 * game requires.
 */
#include "tools/assetc/sound/Loudness.h"
#include "tools/assetc/sound/SoundBuilder.h"
#include "tools/assetc/sound/SoundLevels.h"
#include "tools/assetc/sound/SoundReport.h"
#include "tools/assetc/sound/SoundTools.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using assetc::sound::AudioStats;
using assetc::sound::Loudness;
using assetc::sound::ScratchDir;

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the text is on disk before a build reads it.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// One speaker is raised and the other lowered, so the voice report can be checked in both
// directions: 250 cents is a ratio of about 1.155 and -100 cents about 0.944.
const char* kVoices = R"({"version": 1, "speakers": {
  "hero": {"engine": "festival", "voice": "voice_cmu_us_slt_arctic_hts", "pitch": 250, "tempo": 1.05},
  "chief": {"engine": "flite", "voice": "rms", "pitch": -100, "tempo": 0.9}}})";

// The final newline matters, because the broken-source cases append rows to this text.
const char* kScript =
    "file\tspeaker\ten\n"
    "snd/test/hello.mp3\thero\tHello, little friend!\n"
    "snd/test/chief.wav\tchief\tWe must find the princess.\n";

// At 60 bpm a beat lasts a second, so the notes fill 0.15 + 0.3 = 0.45 s and the bell's ring comes
// on top; the 0.4 to 2 s range in the first test follows from that.
const char* kDing = R"({"version": 1, "rate": 22050, "bpm": 60,
  "tracks": [{"instrument": "bell", "notes": "E6 0.15, C6+G6 0.3"}]})";

// The first Ogg page and the Vorbis identification packet it carries.
struct VorbisHeader {
    bool ogg = false;
    bool vorbis = false;
    int channels = 0;
    long rate = 0;
};

// Reads just the first 64 bytes. A shorter file leaves zeros in the buffer, so it reads as not Ogg
// instead of failing.
VorbisHeader vorbisHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> page(64);
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    VorbisHeader header;
    header.ogg = std::string(page.begin(), page.begin() + 4) == "OggS";
    // Byte 26 counts the entries of the segment table that follows it. With one entry the packet
    // starts at 28 and its 16 bytes end at 44, inside the buffer; a longer table could push it
    // out, hence the check below.
    size_t packet = 27 + page[26];  // after the page header and its segment table
    if (!header.ogg || packet + 16 > page.size()) return header;
    const unsigned char* id = &page[packet];
    header.vorbis = id[0] == 1 && std::string(id + 1, id + 7) == "vorbis";
    header.channels = id[11];
    // The rate is stored low byte first: 0x80 and 0x3E give 128 + 62 * 256 = 16000.
    header.rate = id[12] | id[13] << 8 | id[14] << 16 | long(id[15]) << 24;
    return header;
}

// Gives each test its own sources and output folder, so no build finds results left by another
// test.
class SoundBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once, and GoogleTest then does not run the test
        // body.
        ASSERT_TRUE(scratch_.ok());
        writeFile(sources() / "voices.json", kVoices);
        writeFile(sources() / "script.tsv", kScript);
        writeFile(sources() / "recipes/snd/test/ding.mp3.json", kDing);
    }

    fs::path sources() const { return scratch_.path() / "sources"; }
    fs::path out() const { return scratch_.path() / "out"; }

    // An unreadable file is recorded as a failure but the test goes on with default stats, so the
    // checks after it may fail too.
    AudioStats stats(const std::string& name) {
        AudioStats result;
        std::string error;
        EXPECT_TRUE(assetc::sound::readAudioStats(out() / name, name, result, error)) << error;
        return result;
    }

    // Needs a successful build first, since last_write_time throws when a file is missing.
    std::map<std::string, fs::file_time_type> writeTimes() {
        std::map<std::string, fs::file_time_type> times;
        for (const char* name : {"snd/test/hello.mp3", "snd/test/chief.wav", "snd/test/ding.mp3"}) {
            times[name] = fs::last_write_time(out() / name);
        }
        return times;
    }

    ScratchDir scratch_;
};

TEST_F(SoundBuilderTest, SpeaksLinesAndPlaysRecipesIntoDecodableAudio) {
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));

    struct Expect {
        const char* name;
        double minSeconds, maxSeconds;
    };
    // The ranges are wide because the exact length depends on the installed synthesisers; they
    // catch an empty, cut or runaway sound.
    for (const Expect& e :
         {Expect{"snd/test/hello.mp3", 0.6, 3.0}, Expect{"snd/test/chief.wav", 0.8, 4.0},
          Expect{"snd/test/ding.mp3", 0.4, 2.0}}) {
        SCOPED_TRACE(e.name);
        AudioStats s = stats(e.name);
        EXPECT_GT(s.seconds, e.minSeconds);
        EXPECT_LT(s.seconds, e.maxSeconds);
        EXPECT_GT(s.rms, 0.02);   // clearly audible
        EXPECT_LT(s.peak, 0.99);  // and not clipped
    }
    // Whatever the name's ending, the content is one mono Ogg Vorbis stream: a spoken line at
    // 16 kHz, a recipe at its own rate.
    for (const auto& [name, rate] :
         {std::pair{"snd/test/hello.mp3", 16000}, std::pair{"snd/test/chief.wav", 16000},
          std::pair{"snd/test/ding.mp3", 22050}}) {
        // The rate is read from the stream's own header, so a resampling step that decoding might
        // hide would show here.
        SCOPED_TRACE(name);
        VorbisHeader header = vorbisHeader(out() / name);
        EXPECT_TRUE(header.ogg);
        EXPECT_TRUE(header.vorbis);
        EXPECT_EQ(header.channels, 1);
        EXPECT_EQ(header.rate, rate);
    }
}

TEST_F(SoundBuilderTest, SecondRunRebuildsOnlyWhatChanged) {
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    auto first = writeTimes();
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    // Equal write times mean that the second run did not write these files again, not merely that
    // it wrote the same sound.
    EXPECT_EQ(writeTimes(), first);

    std::string changed = kScript;
    // 13 is the length of "little friend". The edit touches one row, so the other line of the same
    // script must keep its file: reuse is decided per sound, not per source file.
    changed.replace(changed.find("little friend"), 13, "big friend");
    writeFile(sources() / "script.tsv", changed);
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    auto third = writeTimes();
    EXPECT_NE(third["snd/test/hello.mp3"], first["snd/test/hello.mp3"]);
    EXPECT_EQ(third["snd/test/chief.wav"], first["snd/test/chief.wav"]);
    EXPECT_EQ(third["snd/test/ding.mp3"], first["snd/test/ding.mp3"]);
}

TEST_F(SoundBuilderTest, DeletedOutputIsMadeAgain) {
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    // No source changes between the two builds, so only the missing file itself can cause the
    // work.
    fs::remove(out() / "snd/test/ding.mp3");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    EXPECT_TRUE(fs::exists(out() / "snd/test/ding.mp3"));
}

TEST_F(SoundBuilderTest, SoundWhoseSourceIsGoneIsRemoved) {
    // It lies in the same folder and has a sound's ending, so the clean-up cannot go by place or
    // name alone; it has to know which files the builder made.
    fs::path other = out() / "snd/test/kept.mp3";  // not the builder's: must survive
    writeFile(other, "x");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    fs::remove(sources() / "recipes/snd/test/ding.mp3.json");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    EXPECT_FALSE(fs::exists(out() / "snd/test/ding.mp3"));
    EXPECT_TRUE(fs::exists(out() / "snd/test/hello.mp3"));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(SoundBuilderTest, BrokenSourcesFailNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::string expected;
    };
    // Each case replaces one source file and expects its message in the printed errors. The repeat
    // of 4294967298 is 2^32 + 2, which would turn into an acceptable 2 if it were cut to 32 bits
    // before the range check. The gain of 20 dB multiplies the samples by ten, which drives the
    // bell over full scale.
    const Case cases[] = {
        {"unknown speaker", "script.tsv",
         std::string(kScript) + "snd/test/roar.mp3\tdragon\tRoar!\n",
         "snd/test/roar.mp3 has the unknown speaker 'dragon'"},
        {"line out of the tree", "script.tsv", std::string(kScript) + "../roar.mp3\thero\tRoar!\n",
         "../roar.mp3"},
        {"voice name with Scheme in it", "voices.json",
         R"({"version": 1, "speakers": {"hero": {"engine": "festival", "voice": "x)(system \"ls\""}}})",
         "voice must be a plain name"},
        {"unknown instrument", "recipes/snd/test/ding.mp3.json",
         R"({"version": 1, "tracks": [{"instrument": "kazoo", "notes": "C4 1"}]})",
         "unknown instrument 'kazoo'"},
        {"repeat beyond 32 bits", "recipes/snd/test/ding.mp3.json",
         R"({"version": 1, "tracks": [{"instrument": "bell", "repeat": 4294967298, "notes": "C5 1"}]})",
         "repeat must be 1 to 64"},
        {"effect that clips", "recipes/snd/test/ding.mp3.json",
         R"({"version": 1, "tracks": [{"instrument": "bell", "notes": "C5 0.2"}], "effects": ["gain", "20"]})",
         "snd/test/ding.mp3: sox clipped samples"},
        {"timing of a line that does not exist", "timing.tsv",
         "file\tmax_seconds\nsnd/test/nope.mp3\t2\n", "snd/test/nope.mp3 is not in the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the three valid sources, so the file broken by the previous case does not fail
        // this one.
        SetUp();
        // SetUp does not write timing.tsv, so it has to be removed by hand, and before the next
        // line, which may create it.
        fs::remove(sources() / "timing.tsv");
        writeFile(sources() / c.file, c.text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(assetc::buildSounds(sources(), out(), 1));
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    }
}

TEST_F(SoundBuilderTest, LineTooLongForItsSceneIsSpedUpOrRefused) {
    // Measure the line as spoken, then let the scene leave a little less or far less time.
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    // The limits below are derived from this measured length, so the test does not depend on how
    // fast the installed voice speaks.
    double natural = stats("snd/test/hello.mp3").seconds;

    // Fitting 0.9 of the length takes a speed-up of 1 / 0.9, about 1.11, which is under the 1.3
    // that SpokenLine allows by default.
    double tight = natural * 0.9;
    writeFile(sources() / "timing.tsv",
              "file\tmax_seconds\nsnd/test/hello.mp3\t" + std::to_string(tight) + "\n");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 1));
    // MP3 frames round the length up a little.
    EXPECT_LT(stats("snd/test/hello.mp3").seconds, tight + 0.06);

    // Half the time would need twice the speed, well past 1.3, so the build must refuse the line
    // and ask for a shorter text.
    writeFile(sources() / "timing.tsv",
              "file\tmax_seconds\nsnd/test/hello.mp3\t" + std::to_string(natural / 2) + "\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assetc::buildSounds(sources(), out(), 1));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("snd/test/hello.mp3: the line lasts"), std::string::npos) << printed;
    EXPECT_NE(printed.find("shorten"), std::string::npos) << printed;
}

TEST_F(SoundBuilderTest, LoopingRecipeLastsExactlyItsBeats) {
    // 8 beats at 120 bpm; the bell's ring past the end wraps into the start instead of
    // lengthening the file, so the tune loops without a gap.
    writeFile(sources() / "recipes/snd/test/loop.wav.json",
              R"({"version": 1, "rate": 22050, "bpm": 120,
      "loop": true, "effects": ["reverb", "30"],
      "tracks": [{"instrument": "bell", "repeat": 2, "notes": "C5 1, E5 1, G5 1, C6 1"}]})");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    // Four one-beat notes played twice at half a second each make 4.0 s. The tolerance is a single
    // sample, so even the reverb's tail must not lengthen the file.
    EXPECT_NEAR(stats("snd/test/loop.wav").seconds, 4.0, 1.0 / 22050);
}

// The report's rows as maps from column to cell, keyed by the first column.
std::map<std::string, std::map<std::string, std::string>> readTable(const fs::path& file) {
    std::ifstream in(file);
    std::map<std::string, std::map<std::string, std::string>> rows;
    std::string line;
    std::vector<std::string> header;
    // An empty cell between tabs is kept, so later columns stay in place, but an empty one at the
    // very end of a row is dropped.
    auto split = [](const std::string& text) {
        std::vector<std::string> cells;
        std::istringstream parts(text);
        for (std::string cell; std::getline(parts, cell, '\t');) cells.push_back(cell);
        return cells;
    };
    if (std::getline(in, line)) header = split(line);
    while (std::getline(in, line)) {
        // The loop stops at the shorter of row and header. An empty line has no cells, so the loop
        // does not run and cells[0] is not touched. A second row with the same key overwrites the
        // first.
        std::vector<std::string> cells = split(line);
        for (size_t i = 0; i < cells.size() && i < header.size(); ++i)
            rows[cells[0]][header[i]] = cells[i];
    }
    return rows;
}

TEST_F(SoundBuilderTest, LinesAndEffectsSitAtTheirLevelsAndTheReportSaysSo) {
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    auto sounds = readTable(out() / assetc::sound::kSoundReport);
    struct Expect {
        const char* name;
        const char* kind;
        double minLufs, maxLufs;
    };
    // Speech must land within 0.25 LU of -18. The effect's upper bound of -21.75 lies 3.5 LU under
    // even the quietest line allowed here, and its lower bound of -40 only rules out a nearly
    // silent result.
    for (const Expect& e : {Expect{"snd/test/hello.mp3", "speech", -18.25, -17.75},
                            Expect{"snd/test/chief.wav", "speech", -18.25, -17.75},
                            Expect{"snd/test/ding.mp3", "effect", -40, -21.75}}) {
        SCOPED_TRACE(e.name);
        Loudness l;
        std::string error;
        ASSERT_TRUE(assetc::sound::measureFileLoudness(out() / e.name, e.name, l, error)) << error;
        EXPECT_GE(l.lufs, e.minLufs);
        EXPECT_LE(l.lufs, e.maxLufs);
        EXPECT_LE(l.truePeakDb, assetc::sound::kPeakCeilingDbtp);
        // Checked before the row is used, because operator[] would quietly add an empty row for a
        // missing name.
        ASSERT_EQ(sounds.count(e.name), 1u);
        EXPECT_EQ(sounds[e.name]["kind"], e.kind);
        // The reported figure must agree with a fresh measurement of the finished file, not just
        // with the target level.
        EXPECT_NEAR(std::stod(sounds[e.name]["lufs"]), l.lufs, 0.01);
    }
    EXPECT_EQ(sounds["snd/test/hello.mp3"]["speaker"], "hero");
    EXPECT_GT(std::stod(sounds["snd/test/hello.mp3"]["pitch_hz"]),
              std::stod(sounds["snd/test/chief.wav"]["pitch_hz"]));

    auto voices = readTable(out() / assetc::sound::kVoiceReport);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices["hero"]["compared_line"], "snd/test/hello.mp3");
    // The ratios are measured from speech, so the bounds leave room around the 1.155 and 0.944
    // that the table asks for.
    EXPECT_GT(std::stod(voices["hero"]["pitch_x"]), 1.1);
    EXPECT_LT(std::stod(voices["chief"]["pitch_x"]), 1.0);
}

TEST_F(SoundBuilderTest, RaisedVoiceKeepsItsTimbreOrTheBuildSaysWhichDoesNot) {
    // Two children a fifth above the synthesiser: one with a throat a little smaller, one
    // whose formants are pushed up as far as its pitch, which sounds like a tape played fast.
    writeFile(sources() / "voices.json", R"({"version": 1, "speakers": {
      "kid": {"engine": "festival", "voice": "voice_cmu_us_slt_arctic_hts", "pitch": 700,
              "formant": 1.12},
      "tape": {"engine": "festival", "voice": "voice_cmu_us_slt_arctic_hts", "pitch": 700,
               "formant": 1.6}}})");
    // Both speakers say the same sentence in the same synthesiser voice at the same pitch, so the
    // formant ratio is the one thing that can set their results apart.
    writeFile(sources() / "script.tsv",
              "file\tspeaker\ten\n"
              "snd/test/kid.wav\tkid\tI looked and looked, but I cannot find my sister.\n"
              "snd/test/tape.wav\ttape\tI looked and looked, but I cannot find my sister.\n");
    testing::internal::CaptureStderr();
    // A formant of 1.6 is inside the 1.7 that the voice table accepts, so the failure comes from
    // comparing the spoken results and not from reading voices.json.
    EXPECT_FALSE(assetc::buildSounds(sources(), out(), 2));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("voice of tape: pitch x1."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("voice of kid:"), std::string::npos) << printed;

    // The voice report is written even though the build fails, with a verdict for each speaker.
    auto voices = readTable(out() / assetc::sound::kVoiceReport);
    EXPECT_EQ(voices["kid"]["keeps_timbre"], "yes");
    EXPECT_EQ(voices["tape"]["keeps_timbre"], "no");
    double pitch = std::stod(voices["kid"]["pitch_x"]);
    // 700 cents is a ratio of 2^(700/1200), about 1.498.
    EXPECT_NEAR(pitch, 1.5, 0.06);
    // The brightness may rise by less than half as much as the pitch: at a pitch ratio of 1.5 the
    // centroid ratio has to stay under 1.25.
    EXPECT_LT(std::stod(voices["kid"]["centroid_x"]) - 1, (pitch - 1) / 2);
}

// German beside English: Pico speaks it, through each speaker's own shape.
const char* kVoicesWithGerman = R"({"version": 1, "speakers": {
  "hero": {"engine": "festival", "voice": "voice_cmu_us_slt_arctic_hts", "pitch": 250, "tempo": 1.05},
  "chief": {"engine": "flite", "voice": "rms", "pitch": -100, "tempo": 0.9}},
  "languages": {"de": {"engine": "pico", "voice": "de-DE",
                       "speakers": {"chief": {"pitch": -700, "formant": 0.86}}}}})";

TEST_F(SoundBuilderTest, TranslationIsSpokenBesideTheEnglishAndMayLeaveLinesOut) {
    writeFile(sources() / "voices.json", kVoicesWithGerman);
    // The chief's German cell is empty, which leaves the line out of that language without failing
    // the build.
    writeFile(sources() / "script.tsv",
              "file\tspeaker\ten\tde\n"
              "snd/test/hello.mp3\thero\tHello, little friend!\tHallo, kleiner Freund!\n"
              "snd/test/chief.wav\tchief\tWe must find the princess.\t\n");
    ASSERT_TRUE(assetc::buildSounds(sources(), out(), 2));
    EXPECT_TRUE(fs::exists(out() / "snd/test/chief.wav"));
    EXPECT_FALSE(fs::exists(out() / "lang/de/snd/test/chief.wav"));
    AudioStats german = stats("lang/de/snd/test/hello.mp3");
    EXPECT_GT(german.seconds, 0.6);
    EXPECT_GT(german.rms, 0.02);
    EXPECT_LT(german.peak, 0.99);
    auto sounds = readTable(out() / assetc::sound::kSoundReport);
    // The language prefix keeps the German hero apart from the English one, who has a row of his
    // own in the same tables.
    EXPECT_EQ(sounds["lang/de/snd/test/hello.mp3"]["speaker"], "de/hero");
    auto voices = readTable(out() / assetc::sound::kVoiceReport);
    EXPECT_EQ(voices["de/hero"]["compared_line"], "lang/de/snd/test/hello.mp3");
}

TEST_F(SoundBuilderTest, TranslationTooLongForItsSceneFailsNamingItsFile) {
    // The English fits its 1.6 s easily; the German cannot without speeding past 1.15x.
    writeFile(sources() / "voices.json", kVoicesWithGerman);
    writeFile(sources() / "script.tsv",
              "file\tspeaker\ten\tde\n"
              "snd/test/hello.mp3\thero\tHello!\tHallo, mein allerliebster kleiner Freund!\n");
    // The row names the English file, yet its limit holds for the translation as well.
    writeFile(sources() / "timing.tsv", "file\tmax_seconds\nsnd/test/hello.mp3\t1.6\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assetc::buildSounds(sources(), out(), 2));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("lang/de/snd/test/hello.mp3: the line lasts"), std::string::npos)
        << printed;
    // Rows are counted from the header as row 1, so the first spoken line is row 2.
    EXPECT_NE(printed.find("shorten its text in script.tsv (row 2)"), std::string::npos) << printed;
    // The English line must not be blamed for its translation, and its file must still be made
    // although the build as a whole fails.
    EXPECT_EQ(printed.find("sound snd/test/hello.mp3:"), std::string::npos) << printed;
    EXPECT_LT(stats("snd/test/hello.mp3").seconds, 1.6);
}

// Works on the real sources but only lists their names, so nothing is spoken or rendered here.
TEST(SoundSources, GameSourcesMakeExactlyTheSoundsTheGameNames) {
    std::vector<std::string> names;
    ASSERT_TRUE(assetc::listSounds(LUMAFIELD_SOUND_SOURCES, names));
    std::ifstream in(fs::path(LUMAFIELD_SOUND_SOURCES) / "../required/sounds.json");
    // A missing or malformed list parses to a discarded value, which the next check turns into a
    // test failure instead of an exception.
    nlohmann::json required = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(required.is_object());
    std::set<std::string> wanted = required.at("files").get<std::set<std::string>>();
    std::set<std::string> made(names.begin(), names.end());
    // A set drops repeats, so a smaller count means that two sources claim the same name.
    EXPECT_EQ(made.size(), names.size()) << "a sound has two sources";
    // A translated line sits under lang/<code>/ at the name of the line it translates.
    std::set<std::string> base;
    for (const std::string& name : made) {
        if (name.rfind("lang/", 0) != 0) {
            base.insert(name);
            continue;
        }
        // The search starts at 5, just past "lang/". In "lang/de/snd/a.mp3" it finds the slash at
        // 7, and the rest from 8 on is "snd/a.mp3".
        std::string translated = name.substr(name.find('/', 5) + 1);
        EXPECT_EQ(wanted.count(translated), 1u) << name;
    }
    // Equality catches both a required sound that no source makes and a source that the game does
    // not name. Translations are kept out of it because they may be incomplete.
    EXPECT_EQ(base, wanted);
}

}  // namespace
