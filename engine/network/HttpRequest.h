#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request. The callback's target (a node waiting for a picture, a panel waiting for
// a list) is retained by the request until the response has been delivered, so the target
// outlives its pending fetch.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post, Put, Delete };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;
    // Work on a successful response's body before it is handed back (reading a long list,
    // decoding a picture), so that no frame waits for it. It runs on the client's worker
    // thread (in the browser, as the response is delivered), so it must touch no Ref, no
    // scene and no log; what it returns is the response's prepared().
    using WorkerStep = std::function<std::any(const std::vector<char>& body)>;

    static HttpRequest* create();
    static const char* methodName(Type type);

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    void setRequestData(const char* data, size_t size) { body_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return body_; }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setWorkerStep(WorkerStep step) { workerStep_ = std::move(step); }
    const WorkerStep& getWorkerStep() const { return workerStep_; }

    void setResponseCallback(Ref* target, Callback callback);
    void setResponseCallback(Callback callback) {
        setResponseCallback(nullptr, std::move(callback));
    }
    const Callback& getCallback() const { return callback_; }
    Ref* getTarget() const { return target_.get(); }

private:
    HttpRequest() = default;

    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    std::vector<char> body_;
    std::vector<std::string> headers_;
    WorkerStep workerStep_;
    Callback callback_;
    RefPtr<Ref> target_;
};

}  // namespace engine
