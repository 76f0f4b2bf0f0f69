#pragma once
// The root of a UI tree. A screen-space canvas (overlay or camera) covers the whole screen: its RectTransform
// is sized to screen / scaleFactor canvas units and placed so that canvas world space equals screen pixels
// (origin bottom-left). So RectTransform::WorldRect() of any element under it is its screen rectangle.
// A nested canvas draws inside its parent canvas unless overrideSorting gives it its own sortingOrder.
//   UpdateRootRect       applies screen size and scaler; run for every canvas by ForceUpdateCanvases
//   ForceUpdateCanvases  all root rects, then layout groups and content size fitters (EventSystem calls it
//                        before raycasts; the renderer before drawing)
//   AllCanvases          active canvases in registration order (raycast and draw order)

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    // family (see ComponentCast)
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    using KindOwner = Canvas;
    Canvas() { AddKind(kKind); }

    // settings
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // camera mode maps to the screen the same way
    int sortingOrder = 0;                                    // = 0; higher draws later (on top) and is raycast first
    bool overrideSorting = false;                            // = false; nested canvas only: use own sortingOrder
    float planeDistance = 100.0f;                            // = 100; camera mode, kept for the renderer
    std::string worldCamera;  // = ""; camera object name in camera mode, for the renderer

    // queries
    [[nodiscard]] bool isRootCanvas() const;    // no active canvas above it
    [[nodiscard]] Canvas* rootCanvas();         // itself when root
    [[nodiscard]] float scaleFactor() const;    // pixels per canvas unit; from the CanvasScaler (= 1 without)
    [[nodiscard]] Vec2 CanvasSize() const;      // canvas units: screen / scaleFactor
    [[nodiscard]] int EffectiveSortingOrder();  // own when root or overriding, else the parent's
    [[nodiscard]] static Canvas* FindFor(const GameObject& object);  // nearest active canvas at or above it
    [[nodiscard]] static const std::vector<Canvas*>& AllCanvases();  // active ones; valid for the current call

    // layout
    void UpdateRootRect();                        // root screen-space canvases only; others are left alone
    static void ForceUpdateCanvases();            // root rects, then layout (fitters, groups), top-down
    static void AddLayout(Behaviour* layout);     // a fitter or group from its OnEnable; paired with RemoveLayout
    static void RemoveLayout(Behaviour* layout);  // from its OnDisable

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

    std::string_view TypeName() const override { return "Canvas"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace engine
