// Captions in the language played: the words of that language's column, every letter of them
// drawn by the caption font (a letter the font lacks would be left out of the picture), seen
// on a 16:9 screen and kept as a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BMFont.h"
#include "game/core/GrownupSettings.h"
#include "game/core/PlayedLanguage.h"
#include "game/core/SoundManager.h"
#include "game/core/SpokenScript.h"
#include "game/kit/Captions.h"
#include "game/kit/LabelButton.h"
#include "testsupport/StageTest.h"

namespace {

// The code points of UTF-8 text, spaces and line breaks left out (nothing is drawn for them).
std::multiset<uint32_t> drawnLetters(const std::string& text) {
    std::multiset<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        if (code != ' ' && code != '\n') codes.insert(code);
    }
    return codes;
}

class CaptionLanguagesTest : public gametest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Captions::install();
        GrownupSettings::setCaptions(true);
    }
    void TearDown() override {
        SoundManager::sharedSoundManager()->setLineListener(nullptr);
        setRunLanguage("");
        StageTest::TearDown();
    }
    // The caption's text node, or nullptr.
    engine::Node* captionText() {
        engine::Node* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!found && n->getName() == Captions::kName)
                found = n->getChildByName("caption_text");
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(engine::Director::getInstance()->getRunningScene());
        return found;
    }
};

TEST_F(CaptionLanguagesTest, EachLanguagesLettersAreDrawn) {
    struct Case {
        const char* language;
        const char* line;
        const char* letters;  // the language's own letters the line holds
    };
    const Case cases[] = {
        {"de", "snd/gz/ttl/h_ask.wav", "\u00e4"},           // Mädchen
        {"de", "snd/gz/genban/czkx.wav", "\u00df"},         // Spaß
        {"fr", "snd/gz/didihow.wav", "\u00e7"},             // garçon
        {"fr", "snd/gz/key/graffi_qst.wav", "\u00e9"},      // mélangées
        {"es", "snd/gz/key/g_rabit.wav", "\u00f1\u00a1"},   // ¡Sí! ... Señora
        {"es", "snd/task/gongzhu/c0.mp3", "\u00bf\u00a1"},  // ¡Ay ... ¿puedes
    };
    const engine::BMFont* font = engine::BMFont::load(LabelButton::kFont);
    ASSERT_NE(font, nullptr);
    std::filesystem::path shots = std::filesystem::path(::testing::TempDir()) / "captions";
    std::filesystem::create_directories(shots);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.line);
        setRunLanguage(c.language);
        SoundManager::sharedSoundManager()->playEffectSound(c.line);
        frames(1);
        engine::Node* words = captionText();
        ASSERT_NE(words, nullptr);
        std::string shown = words->shownText().value_or("");
        std::string unwrapped = shown;
        for (char& ch : unwrapped)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(unwrapped, SpokenScript::shared().text(c.line, c.language));
        std::multiset<uint32_t> wanted = drawnLetters(shown);
        for (uint32_t letter : drawnLetters(c.letters)) EXPECT_EQ(wanted.count(letter) > 0, true);
        std::multiset<uint32_t> drawn;
        for (const auto& quad : font->layoutText(shown).quads) drawn.insert(quad.code);
        EXPECT_EQ(drawn, wanted);
        std::string shot = (shots / (std::string(c.language) + "-" +
                                     std::filesystem::path(c.line).stem().string() + ".png"))
                               .string();
        EXPECT_EQ(control("screenshot " + shot).value("ok", false), true);
        SoundManager::sharedSoundManager()->stopAllEffectSound();
        frames(1);
    }
}

}  // namespace
