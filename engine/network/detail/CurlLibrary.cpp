/*
 * Opens libcurl at run time and fills a table of function pointers for the transfer code to call.
 * The work happens once, in the initialiser of a static inside load(), and later calls return the
 * same pointer. A failure is kept as well: after one nullptr there is no second try.
 */
#include "engine/network/detail/CurlLibrary.h"

#include "engine/base/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// Stops at the first name not found, so a partly filled table is never handed out.
bool resolve(const SharedLibrary& so, CurlLibrary& c) {
    return so.find("curl_global_init", c.global_init) && so.find("curl_easy_init", c.easy_init) &&
           so.find("curl_easy_setopt", c.easy_setopt) &&
           so.find("curl_easy_perform", c.easy_perform) &&
           so.find("curl_easy_getinfo", c.easy_getinfo) &&
           so.find("curl_easy_strerror", c.easy_strerror) &&
           so.find("curl_easy_cleanup", c.easy_cleanup) &&
           so.find("curl_slist_append", c.slist_append) &&
           so.find("curl_slist_free_all", c.slist_free_all);
}

}  // namespace

const CurlLibrary* CurlLibrary::load() {
    // Kept open for the rest of the process: a transfer may run until exit.
    static const CurlLibrary* loaded = []() -> const CurlLibrary* {
        SharedLibrary library(LUMAFIELD_CURL_LIBRARY, "http");
        if (!library.isOpen()) return nullptr;
        // Static, because the returned pointer must stay valid after the initialiser ends.
        static CurlLibrary functions{};
        if (!resolve(library, functions)) return nullptr;
        if (functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            log("http: %s does not start", LUMAFIELD_CURL_LIBRARY);
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
