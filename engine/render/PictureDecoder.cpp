#include "engine/render/PictureDecoder.h"

#include <algorithm>

#if defined(__linux__)
#include <pthread.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace engine {

bool DecodeJob::isDone() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

// Image's silent decode: the worker must not write to the log, whose sinks belong to the
// main thread.
void DecodeJob::decode() {
    auto image = std::make_unique<Image>();
    if (image->decodeWithin(bytes_.data(), bytes_.size(), format_, ImageLimits{}, why_))
        image_ = std::move(image);
    bytes_ = {};
}

void DecodeJob::runIfUnclaimed() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Queued) return;
        state_ = State::Running;
    }
    decode();
    std::lock_guard lock(mutex_);
    state_ = State::Done;
    finished_.notify_all();
}

std::unique_ptr<Image> DecodeJob::take(std::string& why) {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) {
        state_ = State::Running;
        lock.unlock();
        decode();
        lock.lock();
        state_ = State::Done;
    }
    finished_.wait(lock, [this] { return state_ == State::Done || state_ == State::Cancelled; });
    if (state_ == State::Cancelled) {
        why = "the decode was cancelled";
        return nullptr;
    }
    state_ = State::Cancelled;  // taken: the pixels have moved out
    why = why_;
    return std::move(image_);
}

void DecodeJob::cancel() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Cancelled;
    bytes_ = {};
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::submit(std::shared_ptr<DecodeJob> job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The page is built without threads: the job stays with its texture, and the texture's
    // first draw decodes it, as it does for a picture the worker has not reached yet.
    (void)job;
#else
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
#endif
}

namespace {
// The worker decodes for a scene seconds away, while the frame on screen, and on a software
// OpenGL its drawing threads, want the cores now: it takes what they leave. Named so that a
// profile or a test can tell it.
void yieldToTheFrame() {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), PictureDecoder::kThreadName);
    const auto self = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, self);
    if (errno == 0) setpriority(PRIO_PROCESS, self, std::min(now + PictureDecoder::kNice, 19));
#endif
}
}  // namespace

void PictureDecoder::work() {
    yieldToTheFrame();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<DecodeJob> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job->runIfUnclaimed();
        job.reset();
        lock.lock();
    }
}

}  // namespace engine
