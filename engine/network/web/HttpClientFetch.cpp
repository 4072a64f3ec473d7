// Transfers through the browser's fetch. The browser answers on the main thread between
// frames; the answers wait in the results queue until the next frame delivers them, as the
// worker thread's do elsewhere. The browser checks certificates and follows only web
// redirects itself; the scheme, the time-out and the body cap are checked here.
#include <emscripten/em_asm.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>

#include "engine/network/HttpClient.h"

namespace engine {
namespace {

struct Transfer {
    HttpClient* client;
    uint64_t id;
    size_t cap;
    std::string url;
    std::vector<std::string> headerParts;  // name, value, name, value...
    std::vector<const char*> headerPointers;
    std::vector<char> body;
};

// Fetches still running, closed when the client goes so that none answers a later client.
std::map<uint64_t, emscripten_fetch_t*>& inFlight() {
    static std::map<uint64_t, emscripten_fetch_t*> fetches;
    return fetches;
}

bool isWebUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

void splitHeaders(Transfer& t, const std::vector<std::string>& headers) {
    for (const auto& h : headers) {
        size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        size_t value = h.find_first_not_of(' ', colon + 1);
        t.headerParts.push_back(h.substr(0, colon));
        t.headerParts.push_back(value == std::string::npos ? "" : h.substr(value));
    }
    for (const auto& part : t.headerParts) t.headerPointers.push_back(part.c_str());
    t.headerPointers.push_back(nullptr);
}

// Closing a fetch frees it but leaves the browser's request running, which would later
// write into the freed fetch: the request is aborted first. Closing an unfinished fetch
// calls its error handler at once, which a fetch without its transfer ignores.
void stop(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    EM_ASM(
        {
            var request = Fetch.xhrs[$0 - 1];
            if (request) request.abort();
        },
        fetch->id);
    emscripten_fetch_close(fetch);
}

}  // namespace

// The browser's fetch reports back through these; each hands its result over once.
struct HttpClientFetch {
    static void finish(emscripten_fetch_t* fetch, bool succeed, std::string error) {
        auto* t = static_cast<Transfer*>(fetch->userData);
        HttpClient::Result result;
        result.id = t->id;
        result.code = fetch->status;
        result.succeed = succeed;
        result.error = std::move(error);
        // The failure is logged as it is delivered.
        if (succeed) result.body.assign(fetch->data, fetch->data + fetch->numBytes);
        t->client->results_.push_back(std::move(result));
        inFlight().erase(t->id);
        delete t;
        stop(fetch);
    }

    static void onSuccess(emscripten_fetch_t* fetch) {
        if (!fetch->userData) return;
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (fetch->numBytes > t->cap) {
            finish(fetch, false, "response body larger than " + std::to_string(t->cap) + " bytes");
        } else if (fetch->status < 200 || fetch->status >= 300) {
            finish(fetch, false, "HTTP status " + std::to_string(fetch->status));
        } else {
            finish(fetch, true, "");
        }
    }

    static void onError(emscripten_fetch_t* fetch) {
        if (!fetch->userData) return;
        std::string error =
            fetch->status ? "HTTP status " + std::to_string(fetch->status)
                          : std::string(fetch->statusText[0] ? fetch->statusText : "no answer");
        finish(fetch, false, error);
    }

    // A body past the cap is not read to its end: the transfer stops as soon as it shows.
    static void onProgress(emscripten_fetch_t* fetch) {
        if (!fetch->userData) return;
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (fetch->totalBytes > t->cap || fetch->dataOffset + fetch->numBytes > t->cap)
            finish(fetch, false, "response body larger than " + std::to_string(t->cap) + " bytes");
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, fetch] : inFlight()) {
        delete static_cast<Transfer*>(fetch->userData);
        stop(fetch);
    }
    inFlight().clear();
    // Pending requests and their targets are released here without callbacks: the game that
    // sent them is going away.
    pending_.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    hookIntoFrames();
    const uint64_t id = nextId_++;
    pending_[id] = request;
    if (!isWebUrl(request->getUrl())) {
        results_.push_back(Result{id, 0, false, "only http and https", {}, {}, false});
        return;
    }

    auto* t = new Transfer{this, id, limits_.maxBodyBytes,     request->getUrl(),
                           {},   {}, request->getRequestData()};
    splitHeaders(*t, request->getHeaders());
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, HttpRequest::methodName(request->getRequestType()));
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutSeconds) * 1000;
    attr.requestHeaders = t->headerPointers.size() > 1 ? t->headerPointers.data() : nullptr;
    if (!t->body.empty()) {
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    attr.userData = t;
    attr.onsuccess = HttpClientFetch::onSuccess;
    attr.onerror = HttpClientFetch::onError;
    attr.onprogress = HttpClientFetch::onProgress;
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, t->url.c_str())) inFlight()[id] = fetch;
}

}  // namespace engine
