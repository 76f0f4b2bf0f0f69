#pragma once
// The notification bus of language changes: labels register a refresh for ChangeLanguage.
// While Localization::isOpen is false every operation does nothing. Failures throw
// LocalizationEventException with fixed messages.

#include <map>
#include <stdexcept>
#include <vector>

#include "core/Broadcast.h"
#include "engine/ProcessState.h"

enum class LocalizationEventType { ChangeLanguage = 0 };

class LocalizationEventException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationEvent {
public:
    static void AddListener(LocalizationEventType type, const GF::CallBack<>& callback);
    static void RemoveListener(LocalizationEventType type, const GF::CallBack<>& callback);  // last occurrence
    static void BroadCast(LocalizationEventType type);  // callbacks in registration order
    [[nodiscard]] static std::size_t ListenerCount(LocalizationEventType type);
    static void Clear();

    static inline std::map<LocalizationEventType, std::vector<GF::CallBack<>>> dicEvents;
};

// Registered in the header: code writes these fields directly, so nothing need pull the .cpp into a program.
[[maybe_unused]] inline const bool kLocalizationEventRegistered =
    engine::ProcessState::Register("LocalizationEvent", engine::ResetStage::Services, &LocalizationEvent::Clear);
