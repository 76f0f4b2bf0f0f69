/*
 * Keeps the installed clipboard backend in an atomic, non-owning pointer that starts null and is
 * cleared again by the registered reset.
 */
#include "engine/IClipboard.h"

#include <atomic>

#include "engine/ProcessState.h"

namespace engine {
namespace {
std::atomic<IClipboard*> gClipboard{nullptr};
}  // namespace

IClipboard* IClipboard::Current() {
    return gClipboard.load();
}

void IClipboard::SetCurrent(IClipboard* clipboard) {
    gClipboard.store(clipboard);
}

}  // namespace engine

REGISTER_PROCESS_STATE("IClipboard", engine::ResetStage::Services, [] { engine::IClipboard::SetCurrent(nullptr); });
