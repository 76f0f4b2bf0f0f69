#pragma once
// libcurl, opened at the first request instead of at start-up. Linked in, it and the two dozen libraries it
// pulls (TLS, Kerberos, LDAP, SSH, IDN…) are mapped and relocated before main, and its global set-up starts
// OpenSSL's providers: about 6 MB resident in every run, though most runs never send a request.
//   Get   the entry points; the first call loads the library and runs curl_global_init. nullptr when it
//         cannot be loaded (one log line), and on every later call

#include <curl/curl.h>

namespace platform {

class CurlLibrary {
public:
    // The calls CurlHttpClient makes: curl_easy_init is easyInit, and so on.
    struct Api {
        decltype(&curl_easy_init) easyInit = nullptr;
        decltype(&curl_easy_cleanup) easyCleanup = nullptr;
        decltype(&curl_easy_setopt) easySetopt = nullptr;
        decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
        decltype(&curl_easy_strerror) easyStrerror = nullptr;
        decltype(&curl_multi_init) multiInit = nullptr;
        decltype(&curl_multi_cleanup) multiCleanup = nullptr;
        decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
        decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
        decltype(&curl_multi_perform) multiPerform = nullptr;
        decltype(&curl_multi_info_read) multiInfoRead = nullptr;
        decltype(&curl_slist_append) slistAppend = nullptr;
        decltype(&curl_slist_free_all) slistFreeAll = nullptr;
        decltype(&curl_url) urlNew = nullptr;
        decltype(&curl_url_set) urlSet = nullptr;
        decltype(&curl_url_get) urlGet = nullptr;
        decltype(&curl_url_cleanup) urlCleanup = nullptr;
        decltype(&curl_free) freeText = nullptr;
    };

    [[nodiscard]] static const Api* Get();  // thread-safe; the library stays loaded until the process ends
};

}  // namespace platform
