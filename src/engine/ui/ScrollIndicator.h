#pragma once
// Shows that a vertical scroll view holds more than it shows: a thumb in a track, sized to the visible share of the
// content and placed at the scroll position, and a fade over the view's bottom edge while more lies below. Both
// hide when everything fits. Sits on the ScrollRect's object.
//   track / thumb / fade   node paths from this object (thumb inside track); an empty path leaves that part out
//   minThumb               canvas units the thumb never shrinks below (= 40)
// Relies on Awake (path lookup) and LateUpdate (follows the view every frame, after the scroll moved; called right
// after the view's own LateUpdate, it takes the view's measurement instead of measuring again).

#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

class ScrollIndicator : public Behaviour {
public:
    std::string trackPath;     // = ""
    std::string thumbPath;     // = ""; a child of the track
    std::string fadePath;      // = ""
    float minThumb = 40.0f;    // = 40
    float bottomSlack = 2.0f;  // = 2; canvas units from the end at which the fade goes

    [[nodiscard]] bool IsScrollable() const { return isScrollable_; }  // the content is taller than the view
    [[nodiscard]] bool IsMoreBelow() const { return isMoreBelow_; }    // the fade is up

    void Awake() override;
    void LateUpdate() override;
    std::string_view TypeName() const override { return "ScrollIndicator"; }
    void Visit(FieldVisitor& v) override;

private:
    Ref<ScrollRect> scroll_;
    Ref<RectTransform> track_;
    Ref<RectTransform> thumb_;
    Ref<GameObject> fade_;
    bool isScrollable_ = false;
    bool isMoreBelow_ = false;
};

}  // namespace engine
