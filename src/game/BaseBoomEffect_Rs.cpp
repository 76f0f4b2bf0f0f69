/*
 * Plays a pooled one-shot effect. Init places it, starts the particles and a timer; when the timer
 * ends, the caller's callback runs first, then OnDie hands the object back to the pool.
 */
#include "game/BaseBoomEffect_Rs.h"

#include "core/App_Rs.h"
#include "core/PoolManage_Rs.h"
#include "engine/ParticleSystem.h"

void BaseBoomEffect_Rs::Init(engine::Vec3 pos, const std::string& recycling, float time, std::function<void()> cb) {
    // Parenting and the particle lookup happen once; a reused copy goes straight to placing and
    // playing.
    if (!hasInit) {
        hasInit = true;
        if (engine::Transform* parent = App_Rs::effectContent.Get()) transform()->SetParent(parent, true);
        baoZha = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        key = recycling;
    }
    transform()->SetPosition(pos);
    if (engine::ParticleSystem* p = baoZha.Get()) p->Play();
    // The callback may destroy this effect, so the routine checks a Ref afterwards instead of
    // using this.
    const engine::Ref<BaseBoomEffect_Rs> self(this);
    SetDelay(
        [self, cb = std::move(cb)] {
            if (cb) cb();
            if (BaseBoomEffect_Rs* me = self.Get()) me->OnDie();
        },
        time);
}

void BaseBoomEffect_Rs::SetDelay(std::function<void()> callback, float delayTime) {
    StartCoroutine(DelayRoutine(std::move(callback), delayTime));
}

engine::Routine BaseBoomEffect_Rs::DelayRoutine(std::function<void()> callback, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}

void BaseBoomEffect_Rs::OnDie() {
    Recycling();
    // Ends a timer still waiting, so an early OnDie also drops its callback.
    StopAllCoroutines();
}

void BaseBoomEffect_Rs::Recycling() {
    if (App_Rs::PoolManage_Rs != nullptr) App_Rs::PoolManage_Rs->PushCopyByName(gameObject());
}
