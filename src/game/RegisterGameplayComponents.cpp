/*
 * Fills the component registry with the names prefab data uses: first the engine components, then
 * the game's own behaviours, then the methods that buttons can call. A component name leads to a
 * C++ type, and a method is found by component name plus action name. The strings are therefore a
 * contract with the data: renaming a class is harmless here, while changing its string breaks the
 * prefabs that name it.
 */
#include "core/GameComponents.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/prefab/ComponentRegistry.h"
#include "game/BaseBoomEffect_Rs.h"
#include "game/FloorShadow.h"
#include "game/FluentTex.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/HintArrow.h"
#include "game/NiaoGift.h"
#include "game/ParCaption.h"
#include "game/ParTip.h"
#include "game/PlayerMove.h"
#include "game/SwipeHand.h"
#include "game/TouchTool.h"
#include "game/UIDaily_Rs.h"

// Every behaviour of this folder that a prefab may name, and the game screen's button targets.
void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // the engine's scene components the maze prefabs use
    if (!registry.Has("MeshRenderer")) registry.Register<engine::MeshRenderer>("MeshRenderer");
    // The Has guard leaves an engine component alone when its name is already registered, so this
    // function can follow other registration code that adds the same ones. The game's behaviours
    // below have no such guard.
    if (!registry.Has("ParticleSystem")) registry.Register<engine::ParticleSystem>("ParticleSystem");
    if (!registry.Has("Animator")) registry.Register<engine::Animator>("Animator");
    if (!registry.Has("Camera")) registry.Register<engine::Camera>("Camera");
    registry.Register<GameManager>("GameManager");
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<FloorShadow>("FloorShadow");
    registry.Register<TouchTool>("TouchTool");
    registry.Register<GameScene>("GameScene");
    registry.Register<HintArrow>("HintArrow");
    registry.Register<ParCaption>("ParCaption");
    registry.Register<UIDaily_Rs>("UIDaily_Rs");
    registry.Register<ParTip>("ParTip");
    registry.Register<SwipeHand>("SwipeHand");
    registry.Register<FluentTex>("FluentTex");
    registry.Register<NiaoGift>("NiaoGift");
    registry.Register<BaseBoomEffect_Rs>("BaseBoomEffect_Rs");

    // {"component": "GameScene", "method": "RestartGame"} and the other game-screen actions
    struct Action {
        const char* name;
        // A pointer to member lets one lambda below serve the whole table. A new action needs a
        // public GameScene method without parameters that returns void, and one more row.
        void (GameScene::*method)();
    };
    static constexpr Action kActions[] = {
        {"RestartGame", &GameScene::RestartGame}, {"SkipLevel", &GameScene::SkipLevel},
        {"ChooseLevel", &GameScene::ChooseLevel}, {"TextNextLevel", &GameScene::TextNextLevel},
        {"ResetData", &GameScene::ResetData},     {"OpenSetup", &GameScene::OpenSetup},
        {"ShakeTime", &GameScene::ShakeTime},     {"OpenShakeBtn", &GameScene::OpenShakeBtn},
        {"SwitchShake", &GameScene::SwitchShake}, {"ChooseSkin", &GameScene::ChooseSkin},
    };
    // The member pointer is copied into the lambda as m, so each callback carries its own target
    // and does not depend on the loop variable. The arguments from the data are ignored.
    for (const Action& a : kActions)
        registry.RegisterMethod<GameScene>(
            "GameScene", a.name, [m = a.method](GameScene& scene, const engine::MethodArgs&) { (scene.*m)(); });
    registry.RegisterMethod<NiaoGift>("NiaoGift", "OnPointerEnterGift",
                                      [](NiaoGift& g, const engine::MethodArgs&) { g.OnPointerEnterGift(); });
}
