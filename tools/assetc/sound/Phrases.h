#pragma once

#include <string>
#include <vector>

namespace assetc::sound {

// A piece of a spoken line between two punctuation marks, and the breath that follows it.
struct Phrase {
    enum class Pause { None, Comma, Sentence };
    std::string text;  // with its punctuation, so the synthesiser still hears how it ends
    Pause pause = Pause::None;

    bool operator==(const Phrase&) const = default;
};

// Splits a line after sentence marks (. ! ?) and comma marks (, ; :) that are followed by a
// space. The last phrase has no pause; a line without marks is one phrase.
std::vector<Phrase> splitPhrases(const std::string& text);

// The silence a reader leaves at each mark, before the speaker's tempo.
double pauseSeconds(Phrase::Pause pause);

}  // namespace assetc::sound
