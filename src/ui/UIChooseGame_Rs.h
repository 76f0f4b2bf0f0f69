#pragma once
// The game choice of a first start with the economy on: one tile per outside game, up to three chosen, the
// confirm filled up by priority, then the big diamond gift. Taps pulse the confirm holder; a shine sweeps a
// random tile every few seconds for as long as the panel exists (its routine and tweens end with the panel).
// Skips the pop-up entrance; the exit is the base one. Relies on Awake (tiles by path) and OnEnter.

#include <optional>
#include <string>
#include <vector>

#include "ui/UIBaseAni_Rs.h"

struct UIConfigData;

namespace engine {
class Image;
}

class UIChooseGame_Rs final : public UIBaseAni_Rs {
public:
    static constexpr int needCount = 3;                              // games the choice holds
    static constexpr const char* url = "UIRes/WZRes/UiChooseGame/";  // folder of the tile pictures
    static constexpr const char* kShineState = "lg01";               // the shine's one animation
    static constexpr float kFrameFade = 0.5f;                        // seconds, chosen frame 0 → 1
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalf = 0.1f;  // seconds out, as long back

    // the rule of the confirm, with no scene
    // The outside-game id of tile i: the row named by SkinExchangeKeyList[i]; none past the list or without a row.
    [[nodiscard]] static std::optional<int> TileGameId(const UIConfigData& config, int i);
    // Chosen tiles' ids in tile order, then the unused games by ascending priority (file order on ties) up to
    // needCount; fewer when the table has fewer games.
    [[nodiscard]] static std::vector<int> ChosenIds(const UIConfigData& config, const std::vector<bool>& hasChoose);
    [[nodiscard]] static bool CanConfirm(int chosen) { return chosen >= 1 && chosen <= needCount; }

    // template fields
    std::vector<engine::Ref<engine::Transform>> arrGame;  // tiles, in the order of SkinExchangeKeyList
    engine::Ref<engine::Transform> btnContent;            // holder of both confirm buttons
    engine::Ref<engine::Transform> btnSunmit;
    engine::Ref<engine::Transform> btnSunmitGray;  // shown while confirming is not allowed
    float shineTime = 0.6f;                        // seconds of one sweep
    float shineDelayMin = 1.5f;                    // seconds between sweeps, drawn uniformly
    float shineDelayMax = 2.5f;

    // run-time
    std::vector<bool> arrHasChoose;  // one per tile
    [[nodiscard]] int ChosenCount() const;
    [[nodiscard]] int ShineCount() const { return shineCount_; }  // sweeps played so far
    [[nodiscard]] int LastShineTile() const { return lastShineTile_; }

    // lifecycle
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void Awake() override;
    std::string_view TypeName() const override { return "UIChooseGame_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    struct TileNodes {
        engine::Ref<engine::GameObject> tick;   // choose/btnGameType/Image
        engine::Ref<engine::Image> onChoose;    // choose/onChoose
        engine::Ref<engine::Transform> shine;   // choose/liuguang2
        engine::Ref<engine::Transform> streak;  // its moving child
        bool hasGame = false;                   // a row stands behind the tile
    };

    void FillTiles();
    void RefreshTiles(bool first);
    void ShowConfirm();
    void TapTile(engine::GameObject* btn);
    void Submit();
    void ScheduleShine();
    void PlayShine(int tile);
    [[nodiscard]] int TileIndexOf(const engine::Transform* tile) const;

    std::vector<TileNodes> tiles_;
    bool isSubmitted_ = false;
    int shineCount_ = 0;
    int lastShineTile_ = -1;
};
