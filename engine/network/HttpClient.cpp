#include "engine/network/HttpClient.h"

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

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& client = slot();
    if (!client) client.reset(new HttpClient());
    return client.get();
}

void HttpClient::destroyInstance() { slot().reset(); }

void HttpClient::setLimits(const Limits& limits) { limits_ = limits; }

HttpClient::Limits HttpClient::limits() const { return limits_; }

void HttpClient::hookIntoFrames() {
    if (hooked_) return;
    hooked_ = true;
    // The client can be destroyed and made anew (tests); the hook always asks for the current one.
    Director::getInstance()->addFrameHook([](float) {
        // Tests the slot instead of calling getInstance, which would create a client just to find
        // nothing to deliver.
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
            log("http: %s %s failed: %s", HttpRequest::methodName(request->getRequestType()),
                request->getUrl().c_str(), result.error.c_str());
        auto response = makeRef<HttpResponse>(request.get());
        response->responseCode_ = result.code;
        response->succeed_ = result.succeed;
        response->error_ = std::move(result.error);
        response->body_ = std::move(result.body);
        // The browser's fetch has no worker of its own: the step runs as it is delivered.
        if (result.succeed && !result.stepped && request->getWorkerStep())
            result.prepared = request->getWorkerStep()(response->body_);
        response->prepared_ = std::move(result.prepared);
        traceEvent({{"ev", "http"}, {"url", request->getUrl()}, {"status", result.code}});
        if (request->getCallback()) request->getCallback()(this, response.get());
        ++delivered;
    }
    return delivered;
}

}  // namespace engine
