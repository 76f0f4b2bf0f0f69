#include "ui/GuideHandPlacement.h"

#include <algorithm>
#include <array>

namespace {

bool IsEmpty(engine::Rect r) {
    return r.width <= 0.0f || r.height <= 0.0f;
}

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// One side of the frame: where the fingertip touches it and how the hand turns to point in.
GuideHandPose Touching(engine::Rect frame, char side) {
    const float midX = frame.x + frame.width / 2.0f;
    const float midY = frame.y + frame.height / 2.0f;
    const float t = GuideHandPlacement::kTouch;
    switch (side) {
        case 'B':
            return {{midX, frame.y + t}, 0.0f};
        case 'T':
            return {{midX, frame.y + frame.height - t}, 180.0f};
        case 'R':
            return {{frame.x + frame.width - t, midY}, 90.0f};
        default:
            return {{frame.x + t, midY}, -90.0f};
    }
}

// Along the touched edge (never past its ends) until the body is on screen, where the edge allows it.
void SlideOnScreen(GuideHandPose& pose, char side, engine::Rect frame, engine::Rect screen,
                   const GuideHandPlacement::Hand& hand) {
    const engine::Rect body = GuideHandPlacement::Body(pose, hand);
    const float t = GuideHandPlacement::kTouch;
    auto shift = [](float low, float high, float screenLow, float screenHigh) {
        if (low < screenLow) return screenLow - low;
        if (high > screenHigh) return screenHigh - high;
        return 0.0f;
    };
    if (side == 'L' || side == 'R') {
        const float dy = shift(body.y, body.y + body.height, screen.y, screen.y + screen.height);
        pose.fingertip.y = std::clamp(pose.fingertip.y + dy, frame.y + t, frame.y + frame.height - t);
    } else {
        const float dx = shift(body.x, body.x + body.width, screen.x, screen.x + screen.width);
        pose.fingertip.x = std::clamp(pose.fingertip.x + dx, frame.x + t, frame.x + frame.width - t);
    }
}

}  // namespace

bool GuideHandPlacement::Overlaps(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect GuideHandPlacement::Body(const GuideHandPose& pose, const Hand& hand) {
    // Corners of the upright image around the fingertip, turned by a quarter-turn multiple.
    const float left = -hand.pivot.x * hand.size.x, right = (1.0f - hand.pivot.x) * hand.size.x;
    const float bottom = -hand.pivot.y * hand.size.y, top = (1.0f - hand.pivot.y) * hand.size.y;
    const int quarter = ((static_cast<int>(pose.degrees / 90.0f) % 4) + 4) % 4;
    float x0 = left, x1 = right, y0 = bottom, y1 = top;
    if (quarter == 1) {  // counter-clockwise: (x, y) -> (-y, x)
        x0 = -top, x1 = -bottom, y0 = left, y1 = right;
    } else if (quarter == 2) {
        x0 = -right, x1 = -left, y0 = -top, y1 = -bottom;
    } else if (quarter == 3) {  // (x, y) -> (y, -x)
        x0 = bottom, x1 = top, y0 = -right, y1 = -left;
    }
    return {pose.fingertip.x + x0, pose.fingertip.y + y0, x1 - x0, y1 - y0};
}

GuideHandPose GuideHandPlacement::Place(engine::Rect frame, engine::Rect tip, engine::Rect screen, const Hand& hand) {
    const bool hasTip = !IsEmpty(tip);
    const bool tipBelow = hasTip && tip.y + tip.height / 2.0f < frame.y + frame.height / 2.0f;
    // Away from the tip first: the other side of the frame is where nothing explains the step.
    const std::array<char, 4> order = !hasTip    ? std::array<char, 4>{'B', 'R', 'L', 'T'}
                                      : tipBelow ? std::array<char, 4>{'T', 'R', 'L', 'B'}
                                                 : std::array<char, 4>{'B', 'R', 'L', 'T'};
    for (const char side : order) {
        GuideHandPose pose = Touching(frame, side);
        SlideOnScreen(pose, side, frame, screen, hand);
        const engine::Rect body = Body(pose, hand);
        if (!Inside(body, screen)) continue;
        if (hasTip && Overlaps(body, tip)) continue;
        return pose;
    }
    return Touching(frame, order.front());
}
