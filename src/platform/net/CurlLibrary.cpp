/*
 * Loads libcurl at run time and hands out its functions as a table. Get runs LoadCurl on the first
 * call, which opens the library, resolves every entry point and performs the global set-up; the
 * outcome, good or bad, is then kept for the process. The curl header supplies only types and
 * constants here, so nothing links against the library.
 */
#include "platform/net/CurlLibrary.h"

#include "engine/Debug.h"
#include "engine/SharedLibrary.h"

#include <optional>
#include <string>

namespace platform {
namespace {

std::optional<CurlLibrary::Api> LoadCurl() {
    // libcurl's soname since 7.16; the game's package depends on the library that provides it.
    const engine::SharedLibrary library = engine::SharedLibrary::Open("libcurl.so.4", "HTTP");
    if (!library.isOpen()) return std::nullopt;
    CurlLibrary::Api api;
    // Needed only in this function, so it is not part of Api.
    decltype(&curl_global_init) globalInit = nullptr;
    const bool found =
        library.Resolve("curl_global_init", globalInit) && library.Resolve("curl_easy_init", api.easyInit) &&
        library.Resolve("curl_easy_cleanup", api.easyCleanup) && library.Resolve("curl_easy_setopt", api.easySetopt) &&
        library.Resolve("curl_easy_getinfo", api.easyGetinfo) &&
        library.Resolve("curl_easy_strerror", api.easyStrerror) && library.Resolve("curl_multi_init", api.multiInit) &&
        library.Resolve("curl_multi_cleanup", api.multiCleanup) &&
        library.Resolve("curl_multi_add_handle", api.multiAddHandle) &&
        library.Resolve("curl_multi_remove_handle", api.multiRemoveHandle) &&
        library.Resolve("curl_multi_perform", api.multiPerform) &&
        library.Resolve("curl_multi_info_read", api.multiInfoRead) &&
        library.Resolve("curl_slist_append", api.slistAppend) &&
        library.Resolve("curl_slist_free_all", api.slistFreeAll) && library.Resolve("curl_url", api.urlNew) &&
        library.Resolve("curl_url_set", api.urlSet) && library.Resolve("curl_url_get", api.urlGet) &&
        library.Resolve("curl_url_cleanup", api.urlCleanup) && library.Resolve("curl_free", api.freeText);
    // All or nothing: one absent symbol rejects the library, so callers need not test single
    // pointers.
    if (!found) return std::nullopt;
    // Must succeed before the table is handed out, as the other curl calls rely on it.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        engine::Debug::LogError("HTTP: curl could not be set up (" + std::string(api.easyStrerror(code)) +
                                "), requests will fail");
        return std::nullopt;
    }
    return api;
}

}  // namespace

const CurlLibrary::Api* CurlLibrary::Get() {
    // Once for the whole process (libcurl's global set-up is once per process too); a reset between tests
    // would only load the same code again.
    static const std::optional<Api> api = LoadCurl();
    // An empty result is cached too, so a failed load is not tried again.
    return api ? &*api : nullptr;
}

}  // namespace platform
