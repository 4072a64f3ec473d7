#pragma once

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

// Runs requests one after another on a worker thread (in the browser: through the browser's
// fetch) and hands the responses back on the main thread during a frame. Safe by default:
// only http and https (redirects included), connect and total time-outs, a cap on the body
// size, certificate checks always on.
class HttpClient {
public:
    struct Limits {
        long connectTimeoutSeconds = 10;
        long totalTimeoutSeconds = 30;
        size_t maxBodyBytes = 8 * 1024 * 1024;
        long maxRedirects = 5;
    };

    static HttpClient* getInstance();
    // Ends pending work now: the transfer in progress is aborted, queued requests are dropped
    // without their callbacks. The next getInstance() starts afresh.
    static void destroyInstance();

    void send(HttpRequest* request);
    void setLimits(const Limits& limits);
    Limits limits() const;

    // Delivers finished responses to their callbacks; the director calls it every frame.
    // Returns how many were delivered.
    int dispatchResponses();
    // Requests sent whose responses have not been delivered yet.
    size_t pendingCount() const;

    ~HttpClient();

private:
    friend struct HttpClientFetch;  // the browser's fetch callbacks hand their results over

    // What the worker needs of a request, copied on the main thread: reference counts are
    // not thread-safe, so the worker never touches a Ref.
    struct Job {
        uint64_t id = 0;
        HttpRequest::Type type = HttpRequest::Type::Get;
        std::string url;
        std::vector<char> body;
        std::vector<std::string> headers;
        Limits limits;
        HttpRequest::WorkerStep step;
    };
    struct Result {
        uint64_t id = 0;
        long code = 0;
        bool succeed = false;
        std::string error;
        std::vector<char> body;
        std::any prepared;
        bool stepped = false;  // the worker step has run
    };

    HttpClient();
    void workerLoop();
    Result perform(const Job& job);
    void hookIntoFrames();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;

    // Main thread only.
    std::map<uint64_t, RefPtr<HttpRequest>> pending_;
    uint64_t nextId_ = 1;
    Limits limits_;
    bool hooked_ = false;
};

}  // namespace engine
