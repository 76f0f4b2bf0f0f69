#pragma once
// The top strip of the game screen while the reward economy is on: coin and diamond balances (the landing
// nodes of the reward fly-ins), entries to redeem, withdraw and settings, promotional buttons that take turns
// every 3 s, and the progress bar toward the chest of every third level.
// A Hide-type panel: parked while the economy is off. Relies on OnEnter (balances, rotation, the notch shift
// once per load) and OnEnable (balances and rotation again when a parked bar is shown).

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIBase.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The bar's fill at a level: a chest comes every third level.
[[nodiscard]] float TopProgressFill(int level);  // 0..1

class UIGameTop_Rs final : public UIBase {
public:
    // template fields (node paths)
    engine::Ref<engine::Text> jinBi;                        // coin balance
    engine::Ref<engine::Text> zuanShi;                      // diamond balance
    engine::Ref<engine::Transform> zuanShiNode;             // diamond fly-in target
    engine::Ref<engine::Transform> jinBiNode;               // coin fly-in target
    engine::Ref<engine::Transform> cardNode;                // card fly-in target
    engine::Ref<engine::Transform> topNode;                 // lowered for a notch
    std::vector<engine::Ref<engine::Transform>> arrBtnAni;  // the buttons that take turns
    int aniIndex = 0;                                       // the button now shown
    engine::Ref<engine::Transform> btnZuanSi;               // the guide's first target
    engine::Ref<engine::Image> progressImg;                 // filled
    float rotateSeconds = 3.0f;                             // = 3; how long each button stays

    // economy calls
    void RefreshJinBi();                                // both balance texts from the record
    void ShowGift();                                    // the flying gift on its level of the cycle
    void RefreshProgress();                             // fill = TopProgressFill(level)
    void BoxProgressAnction(std::function<void()> cb);  // runs cb at once
    // Fills the economy's top-bar hooks; each looks the bar up when called, so it may open and close freely.
    static void ConnectEconomy();

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void OnEnable() override;
    std::string_view TypeName() const override { return "UIGameTop_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void StartRotation();  // restarts from aniIndex; no buttons, no rotation
    void ShowAniButton();
    engine::Routine RotationRoutine();
    static void OpenIfAvailable(EUITYPE type, const char* what);

    bool hasShiPei_ = false;  // the notch shift adds up, so it is applied once per load
};
