#include "platform/net/CurlLibrary.h"

#include "engine/Debug.h"

#include <dlfcn.h>

#include <optional>
#include <string>

namespace platform {
namespace {

// libcurl's soname since 7.16; the game's package depends on the library that provides it.
constexpr const char* kCurlSoname = "libcurl.so.4";

void* Symbol(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        std::string line = "HTTP: ";
        line.append(kCurlSoname).append(" has no ").append(name).append(", requests will fail");
        engine::Debug::LogError(line);
    }
    return symbol;
}

template <typename Fn>
bool Resolve(void* library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(Symbol(library, name));
    return slot != nullptr;
}

std::optional<CurlLibrary::Api> LoadCurl() {
    void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        engine::Debug::LogError(std::string("HTTP: ") + kCurlSoname + " could not be loaded (" +
                                (why != nullptr ? why : "no reason given") + "), requests will fail");
        return std::nullopt;
    }
    CurlLibrary::Api api;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool found =
        Resolve(library, "curl_global_init", globalInit) && Resolve(library, "curl_easy_init", api.easyInit) &&
        Resolve(library, "curl_easy_cleanup", api.easyCleanup) && Resolve(library, "curl_easy_setopt", api.easySetopt) &&
        Resolve(library, "curl_easy_getinfo", api.easyGetinfo) &&
        Resolve(library, "curl_easy_strerror", api.easyStrerror) && Resolve(library, "curl_multi_init", api.multiInit) &&
        Resolve(library, "curl_multi_cleanup", api.multiCleanup) &&
        Resolve(library, "curl_multi_add_handle", api.multiAddHandle) &&
        Resolve(library, "curl_multi_remove_handle", api.multiRemoveHandle) &&
        Resolve(library, "curl_multi_perform", api.multiPerform) &&
        Resolve(library, "curl_multi_info_read", api.multiInfoRead) &&
        Resolve(library, "curl_slist_append", api.slistAppend) &&
        Resolve(library, "curl_slist_free_all", api.slistFreeAll) && Resolve(library, "curl_url", api.urlNew) &&
        Resolve(library, "curl_url_set", api.urlSet) && Resolve(library, "curl_url_get", api.urlGet) &&
        Resolve(library, "curl_url_cleanup", api.urlCleanup) && Resolve(library, "curl_free", api.freeText);
    if (!found) {
        dlclose(library);
        return std::nullopt;
    }
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        engine::Debug::LogError("HTTP: curl could not be set up (" + std::string(api.easyStrerror(code)) +
                                "), requests will fail");
        return std::nullopt;
    }
    return api;
}

}  // namespace

const CurlLibrary::Api* CurlLibrary::Get() {
    // Loaded once for the whole process and never closed: libcurl keeps global state of its own, and a
    // reset between tests would only load the same code again.
    static const std::optional<Api> api = LoadCurl();
    return api ? &*api : nullptr;
}

}  // namespace platform
