/*
 * Cuts a spoken line into phrases, each with the kind of pause that follows it, and turns that
 * kind into seconds. pauseAt decides which marks can cut.
 */
#include "tools/assetc/sound/Phrases.h"

namespace assetc::sound {

namespace {

Phrase::Pause pauseAt(char mark) {
    switch (mark) {
        case '.':
        case '!':
        case '?':
            return Phrase::Pause::Sentence;
        case ',':
        case ';':
        case ':':
            return Phrase::Pause::Comma;
        default:
            return Phrase::Pause::None;
    }
}

// The early return matters: substr would throw if given npos as its start.
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<Phrase> splitPhrases(const std::string& text) {
    std::vector<Phrase> phrases;
    size_t start = 0;
    // The last character is never a cut, so "Hi, Tom. Bye!" gives "Hi," with Comma, "Tom." with
    // Sentence and "Bye!" with None. Writing i + 1 also avoids wrapping below zero on empty text.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        Phrase::Pause pause = pauseAt(text[i]);
        // "..." and "?!" end a sentence once, at their last mark.
        if (pause == Phrase::Pause::None || text[i + 1] != ' ') continue;
        std::string piece = trimmed(text.substr(start, i + 1 - start));
        if (!piece.empty()) phrases.push_back({piece, pause});
        start = i + 1;
    }
    std::string rest = trimmed(text.substr(start));
    if (!rest.empty()) phrases.push_back({rest, Phrase::Pause::None});
    return phrases;
}

double pauseSeconds(Phrase::Pause pause) {
    switch (pause) {
        case Phrase::Pause::Sentence:
            return 0.38;
        case Phrase::Pause::Comma:
            return 0.18;
        case Phrase::Pause::None:
            break;
    }
    return 0;
}

}  // namespace assetc::sound
