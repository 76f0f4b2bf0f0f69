#pragma once
// The maze's object pool: floor tiles, wall blocks, the ball and bump sparks, kept as inactive copies of the
// templates "Prefab/" + name under the pool's own object. Copies are made one at a time, only when a list is
// empty, and the pool never shrinks. Relies on Awake (registers Instance) and OnDestroy.

#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class Pool final : public engine::Behaviour {
public:
    [[nodiscard]] static Pool* Instance() { return instance_; }

    // Takes a copy (made if none is spare), activates it, names it, parents it (world kept), moves it.
    engine::GameObject* GetObj(const std::string& objname, engine::Transform* parent, engine::Vec3 position);
    // Back to the pool: the ball returns to the origin first; deactivated and parented under the pool.
    void PushObj(const std::string& objname, engine::GameObject* obj);

    [[nodiscard]] std::size_t SpareCount(const std::string& objname) const;  // inactive copies held
    [[nodiscard]] std::size_t CreatedCount() const { return created_; }      // copies made so far

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "Pool"; }

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;

private:
    engine::GameObject* MakeCopy(const std::string& objname);

    static inline Pool* instance_ = nullptr;
    std::size_t created_ = 0;
};
