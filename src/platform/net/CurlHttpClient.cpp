#include "platform/net/CurlHttpClient.h"

#include "engine/Debug.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

void InitCurlOnce() {
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

engine::HttpResponse Failure(std::string error) {
    engine::HttpResponse response;
    response.error = std::move(error);
    return response;
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        engine::HttpRequest request;  // kept alive: curl reads the body and address from it
        Callback onDone;
        std::string answer;
        bool tooLarge = false;
        std::size_t limit = 0;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    engine::HttpClientOptions options;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<Callback, engine::HttpResponse>> startFailures;  // delivered on the next Poll

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (t->answer.size() + bytes > t->limit) {
            t->tooLarge = true;
            return 0;  // makes curl stop with CURLE_WRITE_ERROR
        }
        t->answer.append(data, bytes);
        return bytes;
    }

    void Release(Transfer& t) const {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
    }

    bool Configure(Transfer& t) const {
        CURL* e = t.easy;
        for (const auto& [name, value] : t.request.headers) {
            curl_slist* next = curl_slist_append(t.headers, (name + ": " + value).c_str());
            if (next == nullptr) return false;
            t.headers = next;
        }
        // Without this curl would send "Expect: 100-continue" and wait for large bodies.
        curl_slist* next = curl_slist_append(t.headers, "Expect:");
        if (next == nullptr) return false;
        t.headers = next;

        bool good = curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str()) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data()) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                        static_cast<curl_off_t>(t.request.body.size())) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs) == CURLE_OK;
        // Verification is never switched off; a bad certificate is a failed request.
        good = good && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        good = good && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        if (!options.caFile.empty()) {
            good = good && curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str()) == CURLE_OK;
        }
        return good;
    }

    engine::HttpResponse Finish(Transfer& t, CURLcode code) const {
        engine::HttpResponse response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(t.answer);
        if (t.tooLarge) {
            response.status = 0;
            response.error = "answer larger than " + std::to_string(t.limit) + " bytes";
        } else if (code != CURLE_OK) {
            response.status = 0;
            response.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        } else if (status < 200 || status >= 300) {
            response.error = "HTTP status " + std::to_string(status);
        } else {
            response.ok = true;
        }
        return response;
    }
};

std::string CurlHttpClient::CheckBaseUrl(const std::string& url) {
    InitCurlOnce();
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return "could not be checked (out of memory)";
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    // The same parser the transfers use, so what passes here is what a request would reach.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "is not an address like http://127.0.0.1:8080/wz/";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::string(scheme) != "http" && std::string(scheme) != "https")) {
        why = "is not an http or https address";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || *host == '\0') {
        why = "has no host";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return why;
}

CurlHttpClient::CurlHttpClient(engine::HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
    if (impl_->multi == nullptr)
        engine::Debug::LogError("HTTP: curl multi handle could not be made, requests will fail");
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : impl_->transfers) impl_->Release(*transfer);
    impl_->transfers.clear();
    if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::Post(engine::HttpRequest request, Callback onDone) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->limit = impl_->options.maxResponseBytes;
    transfer->easy = impl_->multi != nullptr ? curl_easy_init() : nullptr;
    if (transfer->easy == nullptr) {
        impl_->startFailures.emplace_back(std::move(transfer->onDone), Failure("HTTP client unavailable"));
        return;
    }
    if (!impl_->Configure(*transfer) || curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
        const std::string why =
            transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : "request could not be set up";
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
        impl_->startFailures.emplace_back(std::move(transfer->onDone), Failure(why));
        return;
    }
    CURL* key = transfer->easy;
    impl_->transfers.emplace(key, std::move(transfer));
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<Callback, engine::HttpResponse>> done = std::move(impl_->startFailures);
    impl_->startFailures.clear();
    if (impl_->multi != nullptr && !impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = impl_->transfers.find(msg->easy_handle);
            if (it == impl_->transfers.end()) continue;
            Impl::Transfer& t = *it->second;
            engine::HttpResponse response = impl_->Finish(t, msg->data.result);
            Callback cb = std::move(t.onDone);
            impl_->Release(t);
            impl_->transfers.erase(it);
            done.emplace_back(std::move(cb), std::move(response));
        }
    }
    // Callbacks run last: they may post again, which touches the transfer map.
    for (auto& [cb, response] : done) {
        if (cb) cb(response);
    }
}

std::size_t CurlHttpClient::PendingCount() const {
    return impl_->transfers.size() + impl_->startFailures.size();
}

}  // namespace platform
