/*
 * Tracks live objects in one registry so that an ObjectId can be checked before its pointer is
 * used. The constructor takes a slot, the destructor retires it, and the Resolve functions compare
 * generations in between. Destroy only queues the object with World; the slot is released when the
 * destructor runs.
 */
#include "engine/Object.h"

#include <vector>

#include "engine/World.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Main-thread only, like the rest of the scene.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    std::uint32_t slot = 0;
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[slot].object = this;
    id_ = ObjectId{slot, r.slots[slot].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.slot];
    s.object = nullptr;
    // Outdates old handles before the slot is reused: an id of slot 1, generation 1 no longer
    // matches once the slot is at generation 2.
    ++s.generation;
    r.free.push_back(id_.slot);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.slot == 0) return nullptr;
    const Registry& r = Reg();
    if (id.slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.slot];
    if (s.generation != id.generation || s.object == nullptr) return nullptr;
    // An object whose destroy is pending still holds its slot, so the flag hides it here;
    // ResolveDestroying skips that test.
    return s.object->destroying_ ? nullptr : s.object;
}

Object* Object::ResolveDestroying(ObjectId id) {
    const Registry& r = Reg();
    if (id.slot == 0 || id.slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Reg().live;
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->destroying_) return;
    World::Get().QueueDestroy(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    World::Get().QueueDestroyLater(object, delaySeconds);
}

}  // namespace engine
