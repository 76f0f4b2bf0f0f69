#pragma once
// The scene and its frame loop. One World exists for the life of the program (World::Get()).
// A frame (Tick) runs, in order:
//   1. time step (Time::*)            5. routines (after every Update)
//   2. EarlyUpdate hooks (input, Loom)  6. AfterUpdate hooks (tweens)
//   3. Start of new behaviours          7. LateUpdate, then LateFrame hooks (network pump, save batching)
//   4. Update                           8. deferred destroys, delayed destroys counted down
// ConstructionScope holds back Awake/OnEnable while a prefab tree is built, so Awake finds its children.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Behaviour;

enum class FramePhase { EarlyUpdate, AfterUpdate, LateFrame };

class World {
public:
    [[nodiscard]] static World& Get();

    // frame
    void Tick(float unscaledDeltaTime);  // one whole frame; deltaTime = unscaled × Time::timeScale
    int AddHook(FramePhase phase, std::function<void()> hook);  // returns a handle for RemoveHook
    void RemoveHook(int handle);

    // Where the LateUpdate pass stands: the frame and list position of the behaviour it is calling, when `asker`
    // is that behaviour; {-1, 0} otherwise. Two behaviours called one after the other read consecutive positions,
    // and no code ran between the first one's return and the second one's call.
    struct PassPosition {
        long long frame = -1;
        std::size_t index = 0;
    };
    [[nodiscard]] PassPosition LatePosition(const Behaviour& asker) const;

    // objects
    [[nodiscard]] const std::vector<GameObject*>& Roots() const { return roots_; }
    [[nodiscard]] GameObject* FindByPath(std::string_view path) const;
    [[nodiscard]] std::size_t GameObjectCount() const { return objects_.size(); }
    void Clear();  // destroys every object now (shutdown, tests); OnDisable/OnDestroy still run

    // used by Object/GameObject/Behaviour
    void QueueDestroy(Object* object);
    void QueueDestroyLater(Object* object, float seconds);
    void Register(Behaviour* behaviour);         // joins the frame lists (after Awake)
    void Unregister(Behaviour* behaviour);       // leaves them (on destroy)
    void DropUpdate(Behaviour* behaviour);       // it has no Update of its own: the Update pass stops visiting it
    void DropLateUpdate(Behaviour* behaviour);   // the same for LateUpdate
    void AddRoutineOwner(Behaviour* behaviour);  // it started a routine; the routine pass visits it
    void PendStart(Behaviour* behaviour);
    [[nodiscard]] bool IsConstructing() const { return constructionDepth_ > 0; }
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction(GameObject* root);  // delivers the held-back Awake/OnEnable to root's subtree
    void DestroyTree(GameObject* object);    // immediate: callbacks, unlink, free (children first)

private:
    friend class GameObject;
    friend class Transform;
    World() = default;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void RunStarts();
    void FlushDestroys();
    void RunHooks(FramePhase phase);
    void StepRoutineOwners();
    void CompactFrameLists();

    struct Hook {
        int handle = 0;
        FramePhase phase = FramePhase::EarlyUpdate;
        std::function<void()> fn;
    };
    struct DelayedDestroy {
        Object* object = nullptr;
        std::uint64_t id = 0;
        float remaining = 0.0f;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every GameObject
    std::vector<GameObject*> roots_;
    // Frame lists, in registration order; nullptr holes are compacted after the frame. A frame visits only the
    // behaviours that can have work in it: most (images, labels, groups) have neither Update nor LateUpdate, and
    // only a few run routines.
    std::vector<Behaviour*> updaters_;       // not yet known to lack Update
    std::vector<Behaviour*> lateUpdaters_;   // not yet known to lack LateUpdate
    std::vector<Behaviour*> routineOwners_;  // started a routine since the last compaction
    std::size_t routineCursor_ = 0;           // the routine pass's position: an owner added behind it waits a frame
    const Behaviour* lateCalling_ = nullptr;  // the behaviour the LateUpdate pass is calling, at lateCursor_
    std::size_t lateCursor_ = 0;
    bool steppingRoutines_ = false;
    std::uint64_t nextOrder_ = 1;         // registration sequence, orders routineOwners_
    std::vector<ObjectId> pendingStart_;  // behaviours awaiting Start; dead ids are skipped
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    int constructionDepth_ = 0;
    bool holes_ = false;
};

// Builds a prefab tree without Awake firing part-way; Awake runs (children first) when the scope ends.
class ConstructionScope {
public:
    explicit ConstructionScope(GameObject*& root) : root_(root) { World::Get().BeginConstruction(); }
    ~ConstructionScope() { World::Get().EndConstruction(root_); }
    ConstructionScope(const ConstructionScope&) = delete;  // one scope, one tree
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    GameObject*& root_;
};

}  // namespace engine
