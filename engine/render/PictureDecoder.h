#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ImageFormat.h"
#include "engine/render/Image.h"

namespace engine {

// One picture's bytes, decoded by whichever thread claims it first: the decode worker ahead
// of time, or the main thread when the picture is wanted before the worker got to it.
class DecodeJob {
public:
    DecodeJob(std::vector<uint8_t> bytes, ImageFormat format)
        : bytes_(std::move(bytes)), format_(format) {}

    // Whether the worker has finished with it (then take() does not wait).
    bool isDone() const;
    // The decoded picture, once, on the main thread: decodes it now if nobody has started,
    // waits for the worker if it is decoding. nullptr with the reason in `why` when it did
    // not decode.
    std::unique_ptr<Image> take(std::string& why);
    // Nobody wants it any more: a job not yet started is never decoded.
    void cancel();
    // The worker's turn; nothing when someone else claimed the job first.
    void runIfUnclaimed();

private:
    enum class State { Queued, Running, Done, Cancelled };
    void decode();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    std::vector<uint8_t> bytes_;
    ImageFormat format_;
    std::unique_ptr<Image> image_;
    std::string why_;
};

// One worker thread that decodes pictures in the order they were handed over, behind the
// frame in priority. It starts with the first job, so a run that never decodes ahead has no
// thread. Destroying it lets
// the job being decoded finish; jobs still queued stay with their owners, who decode them
// themselves if they want them.
class PictureDecoder {
public:
    // The worker runs at a lower priority than the frame (Linux: this much nicer than the
    // process, under this thread name).
    static constexpr int kNice = 10;
    static constexpr const char* kThreadName = "picture-decode";

    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void submit(std::shared_ptr<DecodeJob> job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
