/*
 * Reads prefab-bound event calls and later runs them. While a component is read, each call's Visit
 * reports itself to the sink in force, and the loader then fills in the refs and function pointer
 * that InvokePersistent needs. The sink pointer is process-wide state, so it is registered for
 * reset.
 */
#include "engine/ui/UiEvent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/ui/internal/BindingSink.h"

namespace engine {

void PersistentCall::Visit(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("component", component);
    v.Field("method", method);
    v.Field("object", object);
    v.Field("text", text);
    v.Field("number", number);
    v.Field("dynamic", dynamic);
    if (!v.IsReading()) return;
    // The sink keeps this call's address, so the call must not move before the loader has resolved
    // it.
    if (internal::BindingSink* sink = internal::ActiveBindingSink()) sink->pending.push_back({this, sink->current});
}

namespace internal {

void InvokePersistent(const std::vector<PersistentCall>& calls, const EventValue& value) {
    // Copy: a called method may rebuild the widget that owns this list.
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& call : snapshot) {
        // Looked up just before each call, because an earlier one may have destroyed this target.
        Component* target = call.targetRef.Get();
        // target destroyed or never found (logged at load); the loader sets callMethod with the target
        if (target == nullptr || call.callMethod == nullptr) continue;
        // Dynamic calls swap in the event's values but keep the bound object.
        const MethodArgs args = call.dynamic ? MethodArgs{call.objectRef.Get(), value.text, value.number, value.vector}
                                             : MethodArgs{call.objectRef.Get(), call.text, call.number, {}};
        if (!call.callMethod(*target, call.component, call.method, args))
            Debug::LogWarning("UI: no method '" + call.component + "." + call.method + "' registered, call skipped");
    }
}

}  // namespace internal

}  // namespace engine

namespace {
void ForgetBindingSink() { engine::internal::ActiveBindingSink() = nullptr; }
}  // namespace
REGISTER_PROCESS_STATE("BindingSink", engine::ResetStage::Services, &ForgetBindingSink);
