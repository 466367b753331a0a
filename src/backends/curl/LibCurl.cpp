/*
 * Binds the libcurl functions at run time through dlopen and dlsym and hands out one shared table
 * of them. The first Get runs LoadOnce, which keeps either the filled table or the text of what
 * went wrong; later calls only look at that result. A caller therefore gets a complete,
 * initialised table or an exception.
 */
#include "backends/curl/LibCurl.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace voxtrench {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

std::string LoaderError() {
    // dlerror also clears the message it returns, so it has to be read right after the failed
    // call.
    const char* error = dlerror();
    return error != nullptr ? error : "no reason given";
}

template <typename Function>
void Find(void* library, const char* name, Function& function) {
    // The pointer type is deduced from the LibCurl field passed in, so name and field must belong
    // together: the cast would hide a mismatch.
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) throw std::runtime_error(std::string(kLibrary) + " has no " + name + ": " + LoaderError());
}

LibCurl Load() {
    // Never closed: transfers may run until the process ends, and libcurl keeps global state.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error("cannot load " + std::string(kLibrary) + ": " + LoaderError());
    LibCurl curl{};
    Find(library, "curl_global_init", curl.global_init);
    Find(library, "curl_easy_init", curl.easy_init);
    Find(library, "curl_easy_setopt", curl.easy_setopt);
    Find(library, "curl_easy_getinfo", curl.easy_getinfo);
    Find(library, "curl_easy_cleanup", curl.easy_cleanup);
    Find(library, "curl_easy_strerror", curl.easy_strerror);
    Find(library, "curl_slist_append", curl.slist_append);
    Find(library, "curl_slist_free_all", curl.slist_free_all);
    Find(library, "curl_multi_init", curl.multi_init);
    Find(library, "curl_multi_add_handle", curl.multi_add_handle);
    Find(library, "curl_multi_remove_handle", curl.multi_remove_handle);
    Find(library, "curl_multi_perform", curl.multi_perform);
    Find(library, "curl_multi_info_read", curl.multi_info_read);
    Find(library, "curl_multi_cleanup", curl.multi_cleanup);
    // libcurl has to be initialised before its other functions are used, and here no caller has
    // the table yet.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error(std::string(kLibrary) + " did not start");
    return curl;
}

// A failed load is kept too: asking again would only search the disk again for the same answer.
struct Loaded {
    LibCurl curl{};
    std::string problem;
};

Loaded LoadOnce() {
    try {
        // Catching here lets the static in Get finish its initialisation; an exception leaving it
        // would make C++ run the load again on the next call.
        return {Load(), {}};
    } catch (const std::runtime_error& error) {
        return {{}, error.what()};
    }
}

}  // namespace

const LibCurl& LibCurl::Get() {
    static const Loaded loaded = LoadOnce();
    if (!loaded.problem.empty()) throw std::runtime_error(loaded.problem);
    return loaded.curl;
}

}  // namespace voxtrench
