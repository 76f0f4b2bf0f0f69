#include "engine/IHttpClient.h"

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
