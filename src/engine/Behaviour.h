#pragma once
// Behaviour: a component with a life cycle and routines.
// Life cycle (called by the engine, never by game code):
//   Awake      once, when first active in the hierarchy (after the whole prefab tree exists; children first)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update / LateUpdate   every frame while active and enabled. The empty defaults tell the World that the
//              behaviour has none, so the frame stops visiting it: an override never calls Behaviour::Update()
//   OnDisable  each time it stops being active and enabled (also before OnDestroy); stops its routines
//   OnDestroy  once, when destroyed, if Awake ran

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour : public Component {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::Behaviour;
    using KindOwner = Behaviour;
    Behaviour() { AddKind(kKind); }

    ~Behaviour() override;

    // state
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const {
        return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
    }

    // routines (see engine/Routine.h); a named routine can be stopped by name
    void StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    [[nodiscard]] std::size_t RunningRoutineCount() const;

    // life cycle, overridden by game behaviours
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();      // the default drops the behaviour from the Update pass
    virtual void LateUpdate();  // the default drops it from the LateUpdate pass
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // engine use only: delivered by GameObject/World
    void DeliverActivation();    // Awake if first, then OnEnable if enabled
    void DeliverDeactivation();  // OnDisable if OnEnable was delivered
    void DeliverDestroy();       // OnDisable, OnDestroy, leaves the frame list

private:
    friend class World;
    friend class GameObject;
    struct RoutineEntry {
        Routine routine;
        std::string name;
        bool stopped = false;
    };
    void StepRoutines(float dt, float udt, long long frame);
    void SweepRoutines();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;                           // OnEnable delivered without a matching OnDisable
    bool registered_ = false;                              // in the World's frame lists
    bool routineOwner_ = false;                            // in the World's routine list
    std::uint64_t order_ = 0;                              // registration sequence
    std::size_t updateIndex_ = 0;                          // position in the World's Update list
    std::size_t lateIndex_ = 0;                            // and in its LateUpdate list
    int stepping_ = 0;                                     // > 0 while routines run: stopped ones are freed afterwards
    std::vector<std::unique_ptr<RoutineEntry>> routines_;  // stable addresses while stepping
};

}  // namespace engine
