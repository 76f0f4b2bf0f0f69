/*
 * Sends HTTP POST requests through libcurl without blocking the caller. Post builds a Transfer,
 * configures its easy handle and adds it to the one multi handle; Poll drives them all, turns each
 * finished one into a response through Finish, frees it and then runs its callback. A request that
 * cannot start goes to startFailures instead, so its callback also waits for Poll and never runs
 * inside Post. All libcurl calls go through the table from CurlLibrary, fetched by the first Post.
 */
#include "platform/net/CurlHttpClient.h"

#include "engine/Debug.h"
#include "platform/net/CurlLibrary.h"

#include <curl/curl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

engine::HttpResponse Failure(std::string error) {
    engine::HttpResponse response;
    response.error = std::move(error);
    return response;
}

}  // namespace

struct CurlHttpClient::Impl {
    // One request in flight. curl holds raw pointers to this object, its body and its error
    // buffer, so it lives behind a unique_ptr and must not move or die before Release.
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
    const CurlLibrary::Api* curl = nullptr;  // set with multi, at the first request
    CURLM* multi = nullptr;
    bool multiTried = false;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::vector<std::pair<Callback, engine::HttpResponse>> startFailures;  // delivered on the next Poll

    // Called by curl for each piece of the answer. The limit is inclusive: with a limit of 100 and
    // 90 bytes held, a piece of 10 is kept, while one of 20 is dropped whole and ends the
    // transfer.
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

    // Most runs never send a request, so libcurl is loaded and the multi handle made only for the first one.
    bool EnsureMulti() {
        // Tried once per client: after a failure every later Post fails at once, without a new
        // attempt or log line.
        if (multiTried) return multi != nullptr;
        multiTried = true;
        curl = CurlLibrary::Get();
        if (curl == nullptr) return false;
        multi = curl->multiInit();
        if (multi == nullptr) engine::Debug::LogError("HTTP: curl multi handle could not be made, requests will fail");
        return multi != nullptr;
    }

    // For transfers already added to the multi handle. The easy handle leaves it before being
    // cleaned up, and the header list goes last because the handle refers to it until then.
    void Release(Transfer& t) const {
        curl->multiRemoveHandle(multi, t.easy);
        curl->easyCleanup(t.easy);
        curl->slistFreeAll(t.headers);
    }

    // On false nothing is freed: Post still owns the handle and whatever part of the header list
    // was built.
    bool Configure(Transfer& t) const {
        CURL* e = t.easy;
        for (const auto& [name, value] : t.request.headers) {
            // A failed append returns null but leaves the old list intact, so t.headers is
            // replaced only after the check and can still be freed.
            curl_slist* next = curl->slistAppend(t.headers, (name + ": " + value).c_str());
            if (next == nullptr) return false;
            t.headers = next;
        }
        // Without this curl would send "Expect: 100-continue" and wait for large bodies.
        curl_slist* next = curl->slistAppend(t.headers, "Expect:");
        if (next == nullptr) return false;
        t.headers = next;

        // The options are variadic arguments, so each value must have exactly the type curl reads,
        // hence 1L and the curl_off_t cast. After the first failure the remaining calls are
        // skipped.
        bool good = curl->easySetopt(e, CURLOPT_URL, t.request.url.c_str()) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_POST, 1L) == CURLE_OK;
        // curl keeps this pointer without copying the body. The explicit size below lets the body
        // contain zero bytes.
        good = good && curl->easySetopt(e, CURLOPT_POSTFIELDS, t.request.body.data()) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                        static_cast<curl_off_t>(t.request.body.size())) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer) == CURLE_OK;
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        good = good && curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs) == CURLE_OK;
        // Verification is never switched off; a bad certificate is a failed request.
        good = good && curl->easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        good = good && curl->easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        // Left empty, curl uses its default certificate authorities.
        if (!options.caFile.empty()) {
            good = good && curl->easySetopt(e, CURLOPT_CAINFO, options.caFile.c_str()) == CURLE_OK;
        }
        return good;
    }

    engine::HttpResponse Finish(Transfer& t, CURLcode code) const {
        engine::HttpResponse response;
        long status = 0;
        curl->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(t.answer);
        // Tested before the curl code, since Write's refusal also arrives as CURLE_WRITE_ERROR and
        // would hide the real reason.
        if (t.tooLarge) {
            response.status = 0;
            response.error = "answer larger than " + std::to_string(t.limit) + " bytes";
        } else if (code != CURLE_OK) {
            response.status = 0;
            response.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl->easyStrerror(code);
        } else if (status < 200 || status >= 300) {
            response.error = "HTTP status " + std::to_string(status);
        } else {
            response.ok = true;
        }
        return response;
    }
};

std::string CurlHttpClient::CheckBaseUrl(const std::string& url) {
    const CurlLibrary::Api* curl = CurlLibrary::Get();
    if (curl == nullptr) return "could not be checked (libcurl could not be loaded)";
    CURLU* parsed = curl->urlNew();
    if (parsed == nullptr) return "could not be checked (out of memory)";
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    // The same parser the transfers use, so what passes here is what a request would reach.
    if (curl->urlSet(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "is not an address like http://127.0.0.1:8080/wz/";
    } else if (curl->urlGet(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::string(scheme) != "http" && std::string(scheme) != "https")) {
        why = "is not an http or https address";
    } else if (curl->urlGet(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || *host == '\0') {
        why = "has no host";
    }
    // Either text may still be null when an earlier check failed; curl_free accepts that.
    curl->freeText(scheme);
    curl->freeText(host);
    curl->urlCleanup(parsed);
    return why;
}

CurlHttpClient::CurlHttpClient(engine::HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

CurlHttpClient::~CurlHttpClient() {
    // Every easy handle must leave the multi handle before that is cleaned up.
    for (auto& [easy, transfer] : impl_->transfers) impl_->Release(*transfer);
    impl_->transfers.clear();
    if (impl_->multi != nullptr) impl_->curl->multiCleanup(impl_->multi);
}

void CurlHttpClient::Post(engine::HttpRequest request, Callback onDone) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->limit = impl_->options.maxResponseBytes;
    transfer->easy = impl_->EnsureMulti() ? impl_->curl->easyInit() : nullptr;
    if (transfer->easy == nullptr) {
        impl_->startFailures.emplace_back(std::move(transfer->onDone), Failure("HTTP client unavailable"));
        return;
    }
    if (!impl_->Configure(*transfer) || impl_->curl->multiAddHandle(impl_->multi, transfer->easy) != CURLM_OK) {
        const std::string why =
            transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : "request could not be set up";
        // Not Release: the handle never joined the multi handle.
        impl_->curl->easyCleanup(transfer->easy);
        impl_->curl->slistFreeAll(transfer->headers);
        impl_->startFailures.emplace_back(std::move(transfer->onDone), Failure(why));
        return;
    }
    CURL* key = transfer->easy;
    // Moving the unique_ptr into the map leaves the Transfer at the address curl was given.
    impl_->transfers.emplace(key, std::move(transfer));
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<Callback, engine::HttpResponse>> done = std::move(impl_->startFailures);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Failures added
    // by callbacks below wait for the next Poll.
    impl_->startFailures.clear();
    if (impl_->multi != nullptr && !impl_->transfers.empty()) {
        int running = 0;
        impl_->curl->multiPerform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = impl_->curl->multiInfoRead(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = impl_->transfers.find(msg->easy_handle);
            if (it == impl_->transfers.end()) continue;
            Impl::Transfer& t = *it->second;
            // The result is read out of msg before Release, because removing the handle
            // invalidates the message.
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
    // Responses already taken by Poll no longer count, even while their callbacks run.
    return impl_->transfers.size() + impl_->startFailures.size();
}

}  // namespace platform
