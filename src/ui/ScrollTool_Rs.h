#pragma once
// A scroll list that, once released, glides (150 units per second) until the child nearest the snapping point
// (half the list's own width from its left edge) sits there. Builds its children from "Prefab/ElectionChild"
// (count copies under content). Horizontal or vertical, never both. Positions are local positions of content
// in the list and of the children in content.
// Relies on Awake (the base's lookups, the value-changed hook) and Update (the automatic move).

#include <vector>

#include "engine/Math.h"
#include "engine/ui/ScrollRect.h"

class skinChildOne_Rs;

class ScrollTool_Rs final : public engine::ScrollRect {
public:
    bool m_Moving = false;
    engine::Vec2 m_Velocity0{};           // units per second; x horizontal, y vertical
    engine::Vec3 m_MoveTargetPosition{};  // content's target local position
    float m_MoveTime = 0.0f;              // seconds left
    bool isDraging = false;
    float halfContent = 0.0f;
    std::vector<engine::Ref<skinChildOne_Rs>> arrSkinChildOne;
    int count = 21;  // = 21; children AddChild makes

    static constexpr float kSnapSpeed = 150.0f;
    static constexpr const char* kChildTemplate = "Prefab/ElectionChild";

    void Init();      // logs "only vertical or horizontal!" and stops when both directions are on
    void AddChild();  // count copies of the child template under content
    void RefreshChild(int toIndex, int chooseIndex);
    void ScrollToIndex(int index, float num);
    void ScrollByOffset(float offset, float time);   // speed from the distance and time
    void _ScrollByOffset(float offset, float time);  // always kSnapSpeed
    void ScrollToCurrent();                          // horizontal lists: glide to the nearest child
    [[nodiscard]] float GetScale(engine::Transform* child, float min) const;  // 1 at the snapping point

    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnValueChanged();

    [[nodiscard]] engine::Vec3 ContentLocalPosition() const;
    void SetContentLocalPosition(engine::Vec3 local);

    void Awake() override;
    void Update() override;
    void Step(float deltaTime);  // the automatic move for one frame (tests)
    std::string_view TypeName() const override { return "ScrollTool_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void StartMove(float offset, float time, float speed, bool fixedSpeed);
    int valueListener_ = 0;
};
