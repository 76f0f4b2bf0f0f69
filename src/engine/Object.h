#pragma once
// Base of everything in the scene (game objects and components) and the weak handle to it.
//   Object          has a registry slot + generation; destruction empties every Ref to it
//   Ref<T>          weak handle: Get() returns nullptr once the object is gone, never a dangling pointer
//   Destroy         deferred to the end of the current frame (World::Tick)

#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    std::uint32_t slot = 0;        // 0 = no object
    std::uint32_t generation = 0;  // bumped when the slot is reused
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;  // identity is the registry slot; copies would alias it
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const { return id_; }
    [[nodiscard]] std::uint64_t GetInstanceID() const { return (std::uint64_t{id_.generation} << 32) | id_.slot; }

    static void Destroy(Object* object);                          // at the end of the frame; nullptr is ignored
    static void Destroy(Object* object, float delaySeconds);      // game time
    [[nodiscard]] static Object* Resolve(ObjectId id);            // nullptr when dead or being destroyed
    [[nodiscard]] static Object* ResolveDestroying(ObjectId id);  // also while its destroy is pending
    [[nodiscard]] static std::size_t LiveCount();                 // objects alive now (tests, dumps)

    [[nodiscard]] bool IsDestroying() const { return destroying_; }

protected:
    virtual void DestroyNow() = 0;  // performs the deferred destroy; called by World

private:
    friend class World;
    ObjectId id_{};
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : id_(object != nullptr ? object->Id() : ObjectId{}) {}  // NOLINT: implicit by design

    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    [[nodiscard]] T* operator->() const { return Get(); }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool operator==(const Ref& o) const { return id_ == o.id_; }
    [[nodiscard]] ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_{};
};

}  // namespace engine
