#include "engine/World.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

World& World::Get() {
    // Never destroyed: objects must not run their callbacks during static destruction. Call Clear() first.
    static World* world = new World();
    return *world;
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    // The stored index lets DestroyTree reach the object's slot without a search.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return raw;
}

void World::AddRoot(GameObject* object) {
    roots_.push_back(object);
}

void World::RemoveRoot(GameObject* object) {
    // The last root is the common case at teardown; popping it keeps clearing many roots linear.
    if (!roots_.empty() && roots_.back() == object) {
        roots_.pop_back();
        return;
    }
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

GameObject* World::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != head || root->IsDestroying()) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so when this one lacks the rest of the path the loop goes on to
        // the next.
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHook_, phase, std::move(hook)});
    return nextHook_++;
}

void World::RemoveHook(int handle) {
    for (Hook& h : hooks_)
        if (h.handle == handle) h.fn = nullptr;  // erased after the running pass
}

void World::RunHooks(FramePhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            // The copy also lets a hook remove itself: RemoveHook clears the stored function while
            // this one is still running.
            auto fn = hooks_[i].fn;  // a hook may add hooks
            fn();
        }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void World::Register(Behaviour* behaviour) {
    if (behaviour->registered_) return;
    behaviour->registered_ = true;
    behaviour->order_ = nextOrder_++;
    behaviour->updateIndex_ = updaters_.size();
    updaters_.push_back(behaviour);
    behaviour->lateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(behaviour);
    // Routines started before Awake wait for the registration, as they always have.
    if (!behaviour->routines_.empty()) AddRoutineOwner(behaviour);
}

void World::Unregister(Behaviour* behaviour) {
    if (!behaviour->registered_) return;
    DropUpdate(behaviour);
    DropLateUpdate(behaviour);
    behaviour->registered_ = false;
    if (behaviour->routineOwner_) {
        behaviour->routineOwner_ = false;
        std::replace(routineOwners_.begin(), routineOwners_.end(), behaviour, static_cast<Behaviour*>(nullptr));
        holes_ = true;
    }
}

void World::DropUpdate(Behaviour* behaviour) {
    const std::size_t i = behaviour->updateIndex_;
    if (i < updaters_.size() && updaters_[i] == behaviour) {
        updaters_[i] = nullptr;
        holes_ = true;
    }
}

void World::DropLateUpdate(Behaviour* behaviour) {
    const std::size_t i = behaviour->lateIndex_;
    if (i < lateUpdaters_.size() && lateUpdaters_[i] == behaviour) {
        lateUpdaters_[i] = nullptr;
        holes_ = true;
    }
}

void World::AddRoutineOwner(Behaviour* behaviour) {
    if (behaviour->routineOwner_ || !behaviour->registered_) return;
    behaviour->routineOwner_ = true;
    // By registration order, as one walk over every behaviour would meet them; the list holds only a few.
    std::size_t at = routineOwners_.size();
    while (at > 0 && (routineOwners_[at - 1] == nullptr || routineOwners_[at - 1]->order_ > behaviour->order_)) --at;
    routineOwners_.insert(routineOwners_.begin() + static_cast<std::ptrdiff_t>(at), behaviour);
    if (steppingRoutines_ && at <= routineCursor_) ++routineCursor_;
}

void World::PendStart(Behaviour* behaviour) {
    // Held by id: a behaviour destroyed before its Start simply fails to resolve, so destroying one never
    // scans the list.
    pendingStart_.push_back(behaviour->Id());
}

World::PassPosition World::LatePosition(const Behaviour& asker) const {
    if (lateCalling_ != &asker) return {};
    return {Time::frameCount, lateCursor_};
}

void World::EndConstruction(GameObject* root) {
    if (constructionDepth_ > 0) --constructionDepth_;
    // Constructions may nest. At depth 2 the inner call returns here, and the outer one, reaching
    // 0, activates its own root.
    if (constructionDepth_ > 0 || root == nullptr || root->IsDestroying()) return;
    if (root->activeInHierarchy()) root->PropagateActive(true);
}

void World::RunStarts() {
    // Start may create behaviours that need their own Start this frame.
    while (!pendingStart_.empty()) {
        std::vector<ObjectId> batch;
        // Swapping the list out lets Start append to pendingStart_ without disturbing this batch;
        // the outer loop picks up the additions.
        batch.swap(pendingStart_);
        for (ObjectId id : batch) {
            auto* b = static_cast<Behaviour*>(Object::Resolve(id));
            // An entry skipped here is not put back, so a behaviour that is inactive now needs
            // another PendStart. The started_ test makes duplicate entries harmless.
            if (b == nullptr || b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void World::Tick(float unscaledDeltaTime) {
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::deltaTime = unscaledDeltaTime * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaledDeltaTime;
    ++Time::frameCount;

    RunHooks(FramePhase::EarlyUpdate);
    RunStarts();
    // Index loops: behaviours created during the pass join the lists and run from the next frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updaters_[i];
        if (b != nullptr && b->started_ && !b->IsDestroying() && b->isActiveAndEnabled()) b->Update();
    }
    StepRoutineOwners();
    RunHooks(FramePhase::AfterUpdate);
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Behaviour* b = lateUpdaters_[i];
        if (b == nullptr || !b->started_ || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
        lateCalling_ = b;
        lateCursor_ = i;
        b->LateUpdate();
    }
    lateCalling_ = nullptr;
    RunHooks(FramePhase::LateFrame);

    for (DelayedDestroy& d : delayed_) {
        d.remaining -= Time::deltaTime;
        if (d.remaining <= 0.0f) {
            Object* o =
                Object::Resolve(ObjectId{static_cast<std::uint32_t>(d.id), static_cast<std::uint32_t>(d.id >> 32)});
            if (o != nullptr) Object::Destroy(o);
            d.object = nullptr;
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return d.object == nullptr; });
    FlushDestroys();
}

void World::StepRoutineOwners() {
    // A routine may start one on another behaviour: AddRoutineOwner keeps the cursor on the same behaviour.
    steppingRoutines_ = true;
    for (routineCursor_ = 0; routineCursor_ < routineOwners_.size(); ++routineCursor_) {
        Behaviour* b = routineOwners_[routineCursor_];
        if (b != nullptr && !b->routines_.empty() && !b->IsDestroying())
            b->StepRoutines(Time::deltaTime, Time::unscaledDeltaTime, Time::frameCount);
    }
    steppingRoutines_ = false;
}

void World::CompactFrameLists() {
    // An owner whose routines all ended leaves too; its next StartCoroutine adds it again.
    for (Behaviour*& b : routineOwners_)
        if (b != nullptr && b->routines_.empty()) {
            b->routineOwner_ = false;
            b = nullptr;
        }
    std::erase(routineOwners_, nullptr);
    if (!holes_) return;
    std::erase(updaters_, nullptr);
    for (std::size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
    std::erase(lateUpdaters_, nullptr);
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateIndex_ = i;
    holes_ = false;
}

void World::QueueDestroy(Object* object) {
    auto mark = [](auto& self, Object* o) -> void {
        o->destroying_ = true;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            for (auto& c : go->Components()) c->destroying_ = true;
            for (int i = 0; i < go->transform()->childCount(); ++i)
                self(self, go->transform()->GetChild(i)->gameObject());
        }
    };
    // Tested before anything is marked, so a refused call leaves the object untouched.
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogWarning("ENGINE: a Transform cannot be destroyed on its own, destroy its GameObject");
        return;
    }
    mark(mark, object);
    // The marked children are not queued themselves; they go with their parent.
    destroyQueue_.push_back(object->Id());
}

void World::QueueDestroyLater(Object* object, float seconds) {
    const ObjectId id = object->Id();
    delayed_.push_back(DelayedDestroy{object, (std::uint64_t{id.generation} << 32) | id.slot, seconds});
}

void World::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        // By id: a queued child may already have gone with its parent.
        for (ObjectId id : batch)
            if (Object* o = Object::ResolveDestroying(id)) o->DestroyNow();
    }
    CompactFrameLists();
}

void World::DestroyTree(GameObject* object) {
    // Every step here is constant time per object, so a node with a million children goes in linear time.
    Transform* t = object->transform();
    while (t->childCount() > 0) DestroyTree(t->GetChild(t->childCount() - 1)->gameObject());
    for (std::size_t i = object->components_.size(); i-- > 0;)
        if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) b->DeliverDestroy();
    if (Transform* parent = t->parent(); parent == nullptr) {
        RemoveRoot(object);
    } else if (!parent->children_.empty() && parent->children_.back() == t) {
        // Children leave from the back, so the sibling list is popped rather than searched.
        parent->children_.pop_back();
        t->parent_ = nullptr;
        GameObject::TouchHierarchy();
    } else {
        t->DetachFromParent();  // an OnDestroy reordered the siblings
    }
    const std::size_t index = object->worldIndex_;
    if (index >= objects_.size() || objects_[index].get() != object) return;
    std::unique_ptr<GameObject> dying = std::move(objects_[index]);
    if (index + 1 < objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::Clear() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) DestroyTree(r);
    destroyQueue_.clear();
    delayed_.clear();
    pendingStart_.clear();
    FlushDestroys();
    updaters_.clear();
    lateUpdaters_.clear();
    routineOwners_.clear();
}

}  // namespace engine

REGISTER_PROCESS_STATE("World", engine::ResetStage::Scene, [] { engine::World::Get().Clear(); });
