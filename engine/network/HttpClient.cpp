#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

std::unique_ptr<HttpClient>& slot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

struct Transfer {
    std::vector<char>* body;
    size_t cap;
    bool overCap = false;
    const std::atomic<bool>* stopping;
};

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

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::Get: return "GET";
        case HttpRequest::Type::Post: return "POST";
        case HttpRequest::Type::Put: return "PUT";
        case HttpRequest::Type::Delete: return "DELETE";
    }
    return "GET";
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

HttpClient* HttpClient::getInstance() {
    auto& client = slot();
    if (!client) client.reset(new HttpClient());
    return client.get();
}

void HttpClient::destroyInstance() { slot().reset(); }

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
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

void HttpClient::setLimits(const Limits& limits) { limits_ = limits; }

HttpClient::Limits HttpClient::limits() const { return limits_; }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    hookIntoFrames();
    Job job{nextId_++,          request->getRequestType(), request->getUrl(),
            request->getRequestData(), request->getHeaders(), limits_};
    pending_[job.id] = request;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::hookIntoFrames() {
    if (hooked_) return;
    hooked_ = true;
    // The client can be destroyed and made anew (tests); the hook always asks for the current one.
    Director::getInstance()->addFrameHook([](float) {
        if (slot()) slot()->dispatchResponses();
    });
}

size_t HttpClient::pendingCount() const { return pending_.size(); }

int HttpClient::dispatchResponses() {
    std::deque<Result> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(results_);
    }
    int delivered = 0;
    for (Result& result : ready) {
        auto it = pending_.find(result.id);
        if (it == pending_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        pending_.erase(it);

        // Logged here, not on the worker: log sinks (the trace, test captures) belong to the
        // main thread.
        if (!result.succeed)
            log("http: %s %s failed: %s", methodName(request->getRequestType()),
                request->getUrl().c_str(), result.error.c_str());
        auto response = makeRef<HttpResponse>(request.get());
        response->responseCode_ = result.code;
        response->succeed_ = result.succeed;
        response->error_ = std::move(result.error);
        response->body_ = std::move(result.body);
        traceEvent({{"ev", "http"}, {"url", request->getUrl()}, {"status", result.code}});
        if (request->getCallback()) request->getCallback()(this, response.get());
        ++delivered;
    }
    return delivered;
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result = perform(job);
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    result.id = job.id;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    Transfer transfer{&result.body, job.limits.maxBodyBytes, false, &stopping_};
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, job.limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.limits.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.limits.totalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(job.type));
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::Post || job.type == HttpRequest::Type::Put) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    if (transfer.overCap) {
        result.error = "response body larger than " + std::to_string(job.limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code >= 300) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeed = true;
    }
    if (!result.succeed) result.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace engine
