#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// The control answers get standard output to themselves: the original stdout is kept on a
// private descriptor and fd 1 is pointed at stderr, so a library that prints cannot corrupt
// the protocol.
class AnswerStream {
public:
    AnswerStream();
    ~AnswerStream();
    AnswerStream(const AnswerStream&) = delete;
    AnswerStream& operator=(const AnswerStream&) = delete;

    std::ostream& stream() { return stream_; }

private:
    class FdBuffer : public std::streambuf {
    public:
        explicit FdBuffer(int fd) : fd_(fd) {}
        int fd() const { return fd_; }

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override { return 0; }  // unbuffered: every write goes out at once

    private:
        int fd_;
    };

    FdBuffer buffer_;
    std::ostream stream_;
};
