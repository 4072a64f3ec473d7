#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl, opened when the first request is sent. Linked in, it and the libraries behind it
// (TLS, Kerberos, LDAP, SSH, IDN...) cost every start of the game some milliseconds of loading
// and their start-up code, which runs that never ask the network pay for nothing.
struct CurlLibrary {
    // Loaded, and curl_global_init called, once; nullptr (and one log line) when the library
    // or a function is missing. Call it on the main thread.
    static const CurlLibrary* load();

    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    void (*easy_cleanup)(CURL* curl);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};

}  // namespace engine
