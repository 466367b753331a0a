#pragma once

#include <curl/curl.h>

namespace voxtrench {

// The part of libcurl the HTTP client calls, found in the shared library when the first client
// starts, so that a game whose ranking stays on the device never loads libcurl nor its TLS stack.
struct LibCurl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // Loaded and initialised once, for the life of the process. Throws std::runtime_error, saying
    // why, when the library or one of its functions is missing.
    static const LibCurl& Get();
};

}  // namespace voxtrench
