/*
 * Keeps a list of callbacks per event type in the static dicEvents and calls them when that event
 * is broadcast. Adding, removing and broadcasting stop at once while Localization::isOpen is
 * false; counting and clearing do not look at it.
 */
#include "text/LocalizationEvent.h"

#include "text/Localization.h"

void LocalizationEvent::AddListener(LocalizationEventType type, const GF::CallBack<>& callback) {
    if (!Localization::isOpen) return;
    dicEvents[type].push_back(callback);
}

void LocalizationEvent::RemoveListener(LocalizationEventType type, const GF::CallBack<>& callback) {
    if (!Localization::isOpen) return;
    auto it = dicEvents.find(type);
    if (it == dicEvents.end()) throw LocalizationEventException("移除失败，事件码为空");
    auto& list = it->second;
    if (list.empty()) throw LocalizationEventException("移除失败，对应事件为空");
    // Searching from the back drops the newest of equal callbacks: removing a from [a, b, a]
    // leaves [a, b]. A callback that is not in the list is no error here.
    for (auto r = list.rbegin(); r != list.rend(); ++r)
        if (*r == callback) {
            list.erase(std::next(r).base());
            break;
        }
    if (list.empty()) dicEvents.erase(it);
}

void LocalizationEvent::BroadCast(LocalizationEventType type) {
    if (!Localization::isOpen) return;
    auto it = dicEvents.find(type);
    if (it == dicEvents.end()) return;
    // A copy: a refreshed label may register or leave while we call.
    const std::vector<GF::CallBack<>> callbacks = it->second;
    // A callback removed during this loop still gets its call; one added waits for the next
    // broadcast.
    for (const auto& cb : callbacks) cb();
}

std::size_t LocalizationEvent::ListenerCount(LocalizationEventType type) {
    auto it = dicEvents.find(type);
    return it == dicEvents.end() ? 0 : it->second.size();
}

void LocalizationEvent::Clear() {
    dicEvents.clear();
}
