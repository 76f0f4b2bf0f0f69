/*
 * Turns the measured bounds of a scroll view into the state of a thumb, its track and a fade.
 * Awake resolves the node paths once into references; LateUpdate then takes the bounds, updates
 * the two state flags, and toggles and places the nodes. A missing fade is skipped, while a
 * missing track leaves the thumb untouched as well.
 */
#include "engine/ui/ScrollIndicator.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/internal/NodePath.h"

namespace engine {

void ScrollIndicator::Visit(FieldVisitor& v) {
    v.Field("track", trackPath);
    v.Field("thumb", thumbPath);
    v.Field("fade", fadePath);
    v.Field("minThumb", minThumb);
    v.Field("bottomSlack", bottomSlack);
}

void ScrollIndicator::Awake() {
    scroll_ = gameObject()->GetComponent<ScrollRect>();
    if (GameObject* t = trackPath.empty() ? nullptr : internal::ResolveNodePath(*gameObject(), trackPath))
        track_ = t->rectTransform();
    if (GameObject* t = thumbPath.empty() ? nullptr : internal::ResolveNodePath(*gameObject(), thumbPath))
        thumb_ = t->rectTransform();
    if (!fadePath.empty()) fade_ = internal::ResolveNodePath(*gameObject(), fadePath);
}

void ScrollIndicator::LateUpdate() {
    const ScrollRect* scroll = scroll_.Get();
    if (scroll == nullptr) return;
    Rect view{}, content{};
    // The view's own LateUpdate usually ran just before this one and measured the same thing.
    if (!scroll->BoundsFromTheCallBefore(*this, view, content)) scroll->MeasureBounds(view, content);
    const float hidden = content.height - view.height;
    // One unit of tolerance, so rounding in the bounds does not bring up a track for content that
    // just fits.
    isScrollable_ = hidden > 1.0f;
    // Where the view's bottom edge stands above the content's: 0 at the very end.
    const float below = view.y - content.y;
    isMoreBelow_ = isScrollable_ && below > bottomSlack;
    if (GameObject* fade = fade_.Get(); fade != nullptr && fade->activeSelf() != isMoreBelow_)
        fade->SetActive(isMoreBelow_);
    RectTransform* track = track_.Get();
    if (track == nullptr) return;
    if (track->gameObject()->activeSelf() != isScrollable_) track->gameObject()->SetActive(isScrollable_);
    RectTransform* thumb = thumb_.Get();
    if (thumb == nullptr || !isScrollable_) return;
    const float length = track->Size().y;
    // The lower limit is capped at the track length because std::clamp needs low <= high. A 200
    // track with a 300 view of 1200 content gives 200 * 300 / 1200 = 50.
    const float size = std::clamp(length * view.height / content.height, std::min(minThumb, length), length);
    const float share = std::clamp(below / hidden, 0.0f, 1.0f);  // 0 at the end, 1 at the top
    thumb->anchorMin = {0.0f, 0.5f};
    thumb->anchorMax = {1.0f, 0.5f};
    thumb->sizeDelta = {0.0f, size};
    // Measured from the track's middle over the free travel: with length 200 and size 50, share 1
    // gives 0.5 * 150 = 75 and share 0 gives -75.
    thumb->anchoredPosition = {0.0f, (share - 0.5f) * (length - size)};
}

}  // namespace engine
