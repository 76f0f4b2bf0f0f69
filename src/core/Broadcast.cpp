/*
 * Holds the untemplated half of the event bus: one table maps an event name to its signature and
 * its type-erased callback list. The templates in the header call in here to find or create an
 * entry and to check its signature, and only then cast the list to its concrete type. Clear is
 * also registered as a process-state reset, so listeners do not outlive that reset.
 */
#include "core/Broadcast.h"

#include "engine/ProcessState.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>

namespace GF {
namespace broadcast_detail {

std::string TypeName(const std::type_info& type) {
    // Demangling would give the long basic_string spelling, so the short name is returned
    // directly.
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the buffer is released with free once name holds a
    // copy; on failure the pointer is null and free does nothing.
    std::free(demangled);
    return name;
}

uint64_t NextCallableId() {
    // Each wrap of a lambda draws a new number, so wrapping the same lambda twice gives two
    // unequal callbacks. To remove one, keep the CallBack that was added, or a copy.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace broadcast_detail

std::map<std::string, Broadcast::Entry, std::less<>>& Broadcast::Table() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

Broadcast::Entry* Broadcast::Find(std::string_view eventName) {
    auto& table = Table();
    auto it = table.find(eventName);
    return it == table.end() ? nullptr : &it->second;
}

Broadcast::Entry& Broadcast::OnListenerAdding(std::string_view eventName, std::type_index signature,
                                              const std::string& sigName,
                                              const std::function<std::unique_ptr<ListBase>()>& makeList) {
    if (Entry* entry = Find(eventName)) {
        if (entry->list->Size() > 0 && entry->signature != signature) {
            throw BroadcastException(
                fmt::format("尝试为事件{0}添加不同类型的委托，当前事件对应的的委托是{1}，要添加的委托类型是{2}",
                            eventName, entry->signatureName, sigName));
        }
        return *entry;
    }
    Entry entry;
    entry.signature = signature;
    entry.signatureName = sigName;
    entry.list = makeList();
    // The entry is complete before insertion, so a throwing makeList leaves the table untouched.
    // Map nodes do not move, so the returned reference survives later additions.
    return Table().emplace(std::string(eventName), std::move(entry)).first->second;
}

Broadcast::Entry& Broadcast::OnListenerRemoving(std::string_view eventName, std::type_index signature,
                                                const std::string& sigName) {
    Entry* entry = Find(eventName);
    if (entry == nullptr) throw BroadcastException(fmt::format("移除监听错误:没有事件码{0}", eventName));
    if (entry->list->Size() == 0)
        throw BroadcastException(fmt::format("移除监听错误:事件{0}没有对应的委托", eventName));
    // This must throw before RemoveListener downcasts the list, since a static_cast to the wrong
    // List would be undefined behaviour.
    if (entry->signature != signature) {
        throw BroadcastException(
            fmt::format("移除监听错误:尝试为事件{0}移除不同类型的委托，当前委托类型为{1},要移除的委托的类型为{2}",
                        eventName, entry->signatureName, sigName));
    }
    return *entry;
}

void Broadcast::OnListenerRemoved(std::string_view eventName) {
    auto& table = Table();
    auto it = table.find(eventName);
    // Dropping the emptied entry frees the name for another signature: after its last int listener
    // goes, the event may next be given a string one.
    if (it != table.end() && it->second.list->Size() == 0) table.erase(it);
}

void Broadcast::ThrowSendMismatch(std::string_view eventName) {
    throw BroadcastException(fmt::format("广播事件错误:事件{0}对应的委托具有不同类型", eventName));
}

bool Broadcast::HasEvent(std::string_view eventName) {
    return Find(eventName) != nullptr;
}

std::size_t Broadcast::ListenerCount(std::string_view eventName) {
    const Entry* entry = Find(eventName);
    return entry == nullptr ? 0 : entry->list->Size();
}

void Broadcast::Clear() {
    Table().clear();
}

}  // namespace GF

REGISTER_PROCESS_STATE("GF::Broadcast", engine::ResetStage::Services, &GF::Broadcast::Clear);
