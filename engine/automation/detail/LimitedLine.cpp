/*
 * Takes bytes straight from the stream's buffer one at a time, so the limit holds while a line
 * arrives and not after it has been stored.
 */
#include "engine/automation/detail/LimitedLine.h"

namespace engine {

LineRead readLimitedLine(std::istream& in, std::string& line, size_t maxBytes) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        if (line.size() == maxBytes) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    // Text that ends without a newline is still a line; End needs zero bytes read.
    if (!any) return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace engine
