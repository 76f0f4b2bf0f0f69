#pragma once
// A burst effect that plays its particle system at a position for a while, then returns itself to the effect
// pool under its own name. Relies on routines (the timer) and Awake-free set-up on the first Init.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class ParticleSystem;
}

class BaseBoomEffect_Rs : public engine::Behaviour {
public:
    // Plays at pos for time seconds, then calls cb (if any) and recycles. The first call also moves the object
    // under the scene's effect parent and remembers recycling as its pool name.
    void Init(engine::Vec3 pos, const std::string& recycling, float time, std::function<void()> cb);
    void SetDelay(std::function<void()> callback, float delayTime);  // game time, a routine on this behaviour
    void OnDie();                                                    // recycles now and stops its routines
    virtual void Recycling();  // back to App_Rs.PoolManage_Rs under the object's name

    bool hasInit = false;
    engine::Ref<engine::ParticleSystem> baoZha;
    std::string key;

    std::string_view TypeName() const override { return "BaseBoomEffect_Rs"; }

private:
    engine::Routine DelayRoutine(std::function<void()> callback, float delayTime);
};
