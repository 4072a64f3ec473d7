/*
 * Moves standard output to a private descriptor and writes answers straight to it through a small
 * stream buffer.
 */
#include "host/desktop/AnswerStream.h"

#include <cstdio>

#include <unistd.h>

namespace {
int takeStdout() {
    // Text still buffered by stdio would otherwise come out on stderr after the switch.
    std::fflush(stdout);
    int answers = dup(STDOUT_FILENO);
    if (answers < 0) return STDOUT_FILENO;  // keep working, unprotected
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return answers;
}
}  // namespace

AnswerStream::AnswerStream() : buffer_(takeStdout()), stream_(&buffer_) {}

AnswerStream::~AnswerStream() {
    // After a failed dup the buffer holds fd 1 itself, which isn't ours to close.
    if (buffer_.fd() != STDOUT_FILENO) close(buffer_.fd());
}

std::streamsize AnswerStream::FdBuffer::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        ssize_t w = write(fd_, s + done, static_cast<size_t>(n - done));
        if (w <= 0) return done;  // the reader went away
        done += w;
    }
    return done;
}

int AnswerStream::FdBuffer::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}
