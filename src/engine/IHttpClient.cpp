/*
 * Keeps the current HTTP client in an atomic, non-owning pointer; the registered reset only
 * forgets the client and does not destroy it.
 */
#include "engine/IHttpClient.h"

#include "engine/ProcessState.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<IHttpClient*> gCurrent{nullptr};

}  // namespace

IHttpClient* IHttpClient::Current() {
    return gCurrent.load();
}

void IHttpClient::SetCurrent(IHttpClient* client) {
    gCurrent.store(client);
}

}  // namespace engine

REGISTER_PROCESS_STATE("IHttpClient", engine::ResetStage::Services, [] { engine::IHttpClient::SetCurrent(nullptr); });
