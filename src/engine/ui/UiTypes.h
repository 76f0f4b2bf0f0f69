#pragma once
// Small value types shared by the UI widgets.
//   TextAnchor   nine alignments of text and layout children
//   RectOffset   padding in canvas units
//   ColorBlock   colour tints of a selectable per state

#include "engine/Math.h"

namespace engine {

class FieldVisitor;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
[[nodiscard]] constexpr float AnchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
[[nodiscard]] constexpr float AnchorY(TextAnchor a) {  // 0 = top, 1 = bottom (layouts run top-down)
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    void Visit(FieldVisitor& v);
};

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // = 1
    float fadeDuration = 0.1f;     // = 0.1 s, unscaled
    void Visit(FieldVisitor& v);
};

// component-wise product (tint × colour)
[[nodiscard]] constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
