/*
 * Builds the shared managers in order of dependency and publishes raw pointers to them, while a
 * function-local static owns the objects until Shutdown clears the pointers and destroys them.
 */
#include "core/App_Rs.h"

#include "core/AudioManage_Rs.h"
#include "core/GameManagerZL_Rs.h"
#include "core/LocalManage_Rs.h"
#include "core/PoolManage_Rs.h"

namespace {
// Owners of what App_Rs points at; App_Rs keeps the given raw names for the callers.
struct Owned {
    std::unique_ptr<class LocalManage_Rs> local;
    std::unique_ptr<class GameManagerZL_Rs> state;
    std::unique_ptr<class PoolManage_Rs> pools;
    std::unique_ptr<class AudioManage_Rs> audio;
};
Owned& Storage() {
    static Owned owned;
    return owned;
}
}  // namespace

void App_Rs::Init(class BaseScene_Rs* scene) {
    Owned& o = Storage();
    // The record comes first: gameData lives inside it, and the state and audio managers are built
    // from gameData.
    o.local = std::make_unique<class LocalManage_Rs>();
    LocalManage_Rs = o.local.get();
    BaseScene_Rs = scene;
    gameData = &o.local->gameData;
    o.state = std::make_unique<class GameManagerZL_Rs>(*gameData);
    GameManager = o.state.get();
    o.pools = std::make_unique<class PoolManage_Rs>();
    PoolManage_Rs = o.pools.get();
    o.audio = std::make_unique<class AudioManage_Rs>(*gameData);
    AudioManage_Rs = o.audio.get();
}

void App_Rs::Shutdown() {
    Owned& o = Storage();
    // Pointers are cleared before anything is destroyed, so none dangles meanwhile. The record
    // goes last because other managers were given its gameData.
    GameManager = nullptr;
    AudioManage_Rs = nullptr;
    PoolManage_Rs = nullptr;
    gameData = nullptr;
    LocalManage_Rs = nullptr;
    BaseScene_Rs = nullptr;
    effectContent = {};
    o.audio.reset();
    o.pools.reset();
    o.state.reset();
    o.local.reset();
}
