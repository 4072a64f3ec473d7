// Transfers through libcurl, one after another on the client's worker thread, which starts
// (and libcurl is loaded) with the first request.
#include "engine/network/HttpClient.h"
#include "engine/network/detail/CurlLibrary.h"

namespace engine {
namespace {

// Shared by the two curl callbacks during one perform(). It only points at the result's body and
// the client's stop flag, so both must outlive the transfer.
struct Transfer {
    std::vector<char>* body;
    size_t cap;
    bool overCap = false;
    const std::atomic<bool>* stopping;
};

// A chunk is taken whole or not at all. With a cap of 10 and 8 bytes held, 2 more fit exactly,
// while 3 more set overCap and append nothing.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->cap) {
        t->overCap = true;
        return 0;  // makes curl abort the transfer
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

// Curl calls this again and again during a transfer, and a non-zero return aborts it. That lets
// the destructor's join() end without waiting for the total time-out.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    {
        // The flag is set under the mutex so that the worker cannot miss it between testing its
        // wait condition and going to sleep. The lock must be gone before join(), since the worker
        // may need it to store its last result.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Pending requests and their targets are released here without callbacks: the game that
    // sent them is going away.
    pending_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    hookIntoFrames();
    // The limits are copied with the rest, so a later setLimits() does not change a request
    // already queued.
    Job job{nextId_++,
            request->getRequestType(),
            request->getUrl(),
            request->getRequestData(),
            request->getHeaders(),
            limits_,
            request->getWorkerStep()};
    pending_[job.id] = request;
    // Loaded here, on the main thread: curl_global_init must not race anything.
    if (!worker_.joinable()) {
        CurlLibrary::load();
        worker_ = std::thread([this] { workerLoop(); });
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition covers spurious wake-ups and jobs queued before the worker first
            // waits. Stopping is tested before the queue is used, so leftover jobs are not
            // started.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The transfer and the worker step run without the lock; otherwise send() and
        // dispatchResponses() would block the main thread for as long as they take.
        Result result = perform(job);
        if (result.succeed && job.step) {
            result.prepared = job.step(result.body);
            result.stepped = true;
        }
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    result.id = job.id;
    const CurlLibrary* c = CurlLibrary::load();  // loaded by send(): no load on this thread
    // Without the library the job still ends as a failed result, so its callback is reached like
    // any other.
    CURL* curl = c ? c->easy_init() : nullptr;
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    // Starts empty so that the error branch below can tell whether curl wrote a message; if not,
    // the general text for the code is used.
    char errorText[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&result.body, job.limits.maxBodyBytes, false, &stopping_};
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers) headers = c->slist_append(headers, h.c_str());

    c->easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    c->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c->easy_setopt(curl, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    c->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.limits.connectTimeoutSeconds);
    c->easy_setopt(curl, CURLOPT_TIMEOUT, job.limits.totalTimeoutSeconds);
    // Refuses a body whose announced size is too large; onBody catches one that grows past the cap
    // unannounced.
    c->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(job.limits.maxBodyBytes));
    // Keeps curl from using signals for time-outs, which do not suit a process with several
    // threads.
    c->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    c->easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    c->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl leaves progress calls off by default, and onProgress would then never run.
    c->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    c->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    c->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    c->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpRequest::methodName(job.type));
    if (headers) c->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::Post || job.type == HttpRequest::Type::Put) {
        // Curl does not copy this data, so job.body must stay untouched until easy_perform
        // returns. The size is passed explicitly because the body may contain zero bytes.
        c->easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        c->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    CURLcode code = c->easy_perform(curl);
    c->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    // Tested first, because curl reports the abort from onBody only as a general write error. A
    // 404 is a completed transfer to curl, so the status needs its own test after that.
    if (transfer.overCap) {
        result.error =
            "response body larger than " + std::to_string(job.limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : c->easy_strerror(code);
    } else if (result.code < 200 || result.code >= 300) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
    }
    if (!result.succeed) result.body.clear();
    c->slist_free_all(headers);
    c->easy_cleanup(curl);
    return result;
}

}  // namespace engine
