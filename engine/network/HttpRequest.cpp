/*
 * Creates pooled requests, names their methods for the transfer code and stores the callback with
 * its target.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    // The pool releases the request at a later drain, so keeping it longer takes a reference.
    request->autorelease();
    return request;
}

const char* HttpRequest::methodName(Type type) {
    switch (type) {
        case Type::Get:
            return "GET";
        case Type::Post:
            return "POST";
        case Type::Put:
            return "PUT";
        case Type::Delete:
            return "DELETE";
    }
    return "GET";
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

}  // namespace engine
