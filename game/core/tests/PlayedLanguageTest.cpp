// Which language the game speaks, and the file each spoken line plays in it, seen through the
// simulated audio engine's trace with the compiled asset tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "game/core/GrownupSettings.h"
#include "game/core/PlayedLanguage.h"
#include "game/core/SoundManager.h"
#include "game/core/SpokenScript.h"
#include "testsupport/StageTest.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayedLanguage, RunThenStoreThenSystemThenEnglish) {
    const std::vector<std::string> tree = {"en", "de", "fr", "es"};
    struct Case {
        const char* what;
        LanguageWishes wishes;
        const char* played;
        const char* unserved;
    };
    const Case cases[] = {
        {"nothing asks", {"", "", {}}, "en", ""},
        {"the system", {"", "", {"fr"}}, "fr", ""},
        {"the system's first the tree has", {"", "", {"it", "pt", "es", "de"}}, "es", ""},
        {"no system language in the tree", {"", "", {"it", "pt"}}, "en", ""},
        {"the store over the system", {"", "de", {"fr"}}, "de", ""},
        {"the store's English over the system", {"", "en", {"fr"}}, "en", ""},
        {"the run over the store", {"es", "de", {"fr"}}, "es", ""},
        {"the run's unknown code", {"it", "de", {"fr"}}, "en", "it"},
        {"the store's unknown code", {"", "xx", {"fr"}}, "en", "xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string unserved = "stale";
        EXPECT_EQ(chooseLanguage(c.wishes, tree, unserved), c.played);
        EXPECT_EQ(unserved, c.unserved);
    }
}

class PlayedLanguageTest : public gametest::StageTest {
protected:
    void SetUp() override {
        gametest::StageTest::SetUp();
        savedPaths_ = engine::FileUtils::instance().searchPaths();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = std::getenv(name)) savedEnvironment_[name] = value;
            unsetenv(name);
        }
    }
    void TearDown() override {
        setRunLanguage("");
        setLanguageFetcher(nullptr);
        for (const auto& [name, value] : savedEnvironment_) setenv(name.c_str(), value.c_str(), 1);
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        if (!root_.empty()) fs::remove_all(root_);
        gametest::StageTest::TearDown();
    }

    // The files the audio engine was asked to play, in order.
    std::vector<std::string> played() {
        std::vector<std::string> files;
        for (const auto& e : events("audio"))
            if (e["op"] == "bg_play" || e["op"] == "fx_play") files.push_back(e["file"]);
        return files;
    }

    // A tree in front of the compiled one whose script also has a line no language but
    // English speaks (its sound copied from a real one), and Portuguese words without voices,
    // as on the page before a language's package came.
    void useTreeWithAnUntranslatedLine() {
        // One folder per test process: tests run side by side (and in other checkouts), and
        // one copying the sound over while another played it made that one fail to decode it.
        root_ =
            fs::path(::testing::TempDir()) / ("lumafield-untranslated-" + std::to_string(getpid()));
        const fs::path& root = root_;
        fs::create_directories(root / "snd/test");
        std::string real = engine::FileUtils::instance().fullPathForFilename("snd/gz/idea.wav");
        ASSERT_FALSE(real.empty());
        fs::copy_file(real, root / "snd/test/alone.wav", fs::copy_options::overwrite_existing);
        std::ofstream(root / "snd/script.tsv")
            << "file\tspeaker\ten\tde\tpt\n"
            << "snd/gz/idea.wav\thero\tOh! I have a good idea!\tOh! Ich habe eine gute Idee!\t"
               "Oh! Tenho uma boa ideia!\n"
            << "snd/test/alone.wav\thero\tOnly in English.\tNur auf Deutsch.\tS\u00f3 em "
               "ingl\u00eas.\n";
        engine::FileUtils::instance().addSearchPath(root.string(), true);
    }

    SoundManager* sound = SoundManager::sharedSoundManager();
    std::vector<std::string> savedPaths_;
    std::map<std::string, std::string> savedEnvironment_;
    fs::path root_;
};

TEST_F(PlayedLanguageTest, EachWishPlaysItsLanguagesFileAndCaptionsInIt) {
    struct Case {
        const char* what;
        const char* run;
        const char* stored;
        const char* lang;  // the LANG variable, or nullptr
        const char* file;
        const char* words;
    };
    const Case cases[] = {
        {"English by default", "", "", nullptr, "snd/gz/idea.wav", "Oh! I have a good idea!"},
        {"the system's LANG", "", "", "fr_FR.UTF-8", "lang/fr/snd/gz/idea.wav",
         "Oh ! J'ai une bonne id\u00e9e !"},
        {"the store over LANG", "", "es", "fr_FR.UTF-8", "lang/es/snd/gz/idea.wav",
         "\u00a1Oh! \u00a1Tengo una buena idea!"},
        {"--lang over the store", "de", "es", "fr_FR.UTF-8", "lang/de/snd/gz/idea.wav",
         "Oh! Ich habe eine gute Idee!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRunLanguage(c.run);
        GrownupSettings::setLanguage(c.stored);
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        clearEvents();
        sound->playEffectSound("snd/gz/idea.wav");
        EXPECT_EQ(played(), std::vector<std::string>{c.file});
        // The line keeps its own name for the captions, which speak the same language.
        EXPECT_EQ(sound->currentLine(), "snd/gz/idea.wav");
        const SpokenScript& script = SpokenScript::shared();
        EXPECT_EQ(script.text("snd/gz/idea.wav", script.playedLanguage()), c.words);
    }
}

TEST_F(PlayedLanguageTest, AnUnknownCodeGivesEnglishAndIsLoggedOnce) {
    setRunLanguage("it");
    GrownupSettings::setLanguage("de");
    sound->playEffectSound("snd/gz/idea.wav");
    sound->playBackgroundMusic("snd/tips/t0.mp3", false);
    EXPECT_EQ(played(), (std::vector<std::string>{"snd/gz/idea.wav", "snd/tips/t0.mp3"}));
    int told = 0;
    for (const auto& e : events("log"))
        if (e.value("text", "").find("language 'it' is not one this game speaks: en plays") !=
            std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
}

TEST_F(PlayedLanguageTest, ALineMissingInGermanPlaysInEnglishSaidOnce) {
    useTreeWithAnUntranslatedLine();
    setRunLanguage("de");
    for (int round = 0; round < 2; ++round) {
        sound->playEffectSound("snd/test/alone.wav");
        sound->playEffectSound("snd/gz/idea.wav");
    }
    EXPECT_EQ(played(),
              (std::vector<std::string>{"snd/test/alone.wav", "lang/de/snd/gz/idea.wav",
                                        "snd/test/alone.wav", "lang/de/snd/gz/idea.wav"}));
    int told = 0;
    for (const auto& e : events("log"))
        if (e.value("text", "").find("no 'de' voice for snd/test/alone.wav") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
    // The English line is sounding, with its full length.
    sound->playEffectSound("snd/test/alone.wav");
    EXPECT_EQ(sound->currentLine(), "snd/test/alone.wav");
}

TEST_F(PlayedLanguageTest, ALanguageWishedForWithoutItsVoicesIsFetchedOnceAndEnglishPlays) {
    useTreeWithAnUntranslatedLine();
    std::vector<std::string> fetched;
    setLanguageFetcher([&](const std::string& code) { fetched.push_back(code); });
    setRunLanguage("pt");
    sound->playEffectSound("snd/gz/idea.wav");
    sound->playEffectSound("snd/gz/idea.wav");
    EXPECT_EQ(fetched, std::vector<std::string>{"pt"});
    EXPECT_EQ(played(), (std::vector<std::string>{"snd/gz/idea.wav", "snd/gz/idea.wav"}));
    setRunLanguage("de");  // served: nothing to fetch
    sound->playEffectSound("snd/gz/idea.wav");
    EXPECT_EQ(fetched, std::vector<std::string>{"pt"});
}

}  // namespace
