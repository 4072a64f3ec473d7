#include "game/util/DBModel.h"

#include <cstring>

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Copies text into a fixed array, keeping room for the terminator. When the text does not fit,
// the cut moves back to the start of the character it would split.
void copyTruncated(char* dest, size_t capacity, std::string_view text) {
    size_t length = text.size();
    if (length >= capacity) {
        length = capacity - 1;
        while (length > 0 && isContinuationByte(text[length])) --length;
    }
    std::memcpy(dest, text.data(), length);
    dest[length] = '\0';
}

}  // namespace

void DBModel::setTitle(std::string_view text) { copyTruncated(title, kTitleSize, text); }

void DBModel::setUrl(std::string_view text) { copyTruncated(url, kUrlSize, text); }
