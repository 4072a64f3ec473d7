#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace engine {

enum class LineRead { Line, TooLong, End };

// Reads one line (without its '\n') of at most `maxBytes`. A longer line is read to its end
// and dropped, so that it neither fills the memory nor runs into the next command; the
// answer then says TooLong and `line` is empty. End: nothing was left to read.
LineRead readLimitedLine(std::istream& in, std::string& line, size_t maxBytes);

}  // namespace engine
