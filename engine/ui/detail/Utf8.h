#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a broken sequence gives one U+FFFD per bad byte, so labels
// show what they can of damaged text.
std::vector<uint32_t> decodeUtf8(const std::string& text);

constexpr uint32_t kReplacementCharacter = 0xFFFD;

}  // namespace engine
