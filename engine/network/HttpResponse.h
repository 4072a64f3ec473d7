#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    long getResponseCode() const { return responseCode_; }
    // True only for a completed transfer with a 2xx status.
    bool isSucceed() const { return succeed_; }
    const std::string& getErrorBuffer() const { return error_; }
    std::vector<char>* getResponseData() { return &body_; }
    const std::vector<char>& body() const { return body_; }
    // What the request's worker step made of the body; empty without one or on failure.
    const std::any& prepared() const { return prepared_; }

private:
    friend class HttpClient;

    RefPtr<HttpRequest> request_;
    long responseCode_ = 0;
    bool succeed_ = false;
    std::string error_;
    std::vector<char> body_;
    std::any prepared_;
};

}  // namespace engine
