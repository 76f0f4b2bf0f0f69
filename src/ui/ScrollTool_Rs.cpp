/*
 * A scroll list that builds its own children, glides to a chosen one and, when horizontal, settles
 * on the child nearest the centre. Init must come first: it measures halfContent, which the
 * scrolling, snapping and scaling sums use, and then fills the content. Scroll requests go through
 * StartMove, which either jumps or stores a target and a speed that Step follows frame by frame. A
 * value change outside a drag starts the snap through ScrollToCurrent.
 */
#include "ui/ScrollTool_Rs.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/prefab/PrefabLoader.h"
#include "ui/skinChildOne_Rs.h"

namespace {

// Serves both as a distance and as a time in seconds: closer than this is arrived, shorter than
// this is at once.
constexpr float kNear = 0.001f;

// A child's position in its parent's space, whatever kind of transform it is.
engine::Vec3 LocalOf(const engine::Transform* t) {
    // Goes through the world position, so the result does not depend on anchors; a root's world
    // position is already its local one.
    const engine::Transform* parent = t->parent();
    return parent != nullptr ? parent->InverseTransformPoint(t->position()) : t->position();
}

void SetLocalOf(engine::Transform* t, engine::Vec3 local) {
    const engine::Transform* parent = t->parent();
    t->SetPosition(parent != nullptr ? parent->TransformPoint(local) : local);
}

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float len = d.Length();
    // Ends exactly on the target instead of passing it: from 0 to 10 in steps of 4 gives 4, 8, 10.
    // The zero test keeps the division below from dividing by 0.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

}  // namespace

void ScrollTool_Rs::Awake() {
    engine::ScrollRect::Awake();
    // The listener holds a Ref and checks it, so a late event after this object is gone does
    // nothing.
    engine::Ref<ScrollTool_Rs> self{this};
    valueListener_ = onValueChanged.AddListener([self](engine::Vec2) {
        if (ScrollTool_Rs* s = self.Get()) s->OnValueChanged();
    });
}

engine::Vec3 ScrollTool_Rs::ContentLocalPosition() const {
    const engine::RectTransform* c = content.Get();
    return c != nullptr ? LocalOf(c) : engine::Vec3{};
}

void ScrollTool_Rs::SetContentLocalPosition(engine::Vec3 local) {
    if (engine::RectTransform* c = content.Get()) SetLocalOf(c, local);
}

// Exactly one axis is expected; with both set, no children are built. halfContent is half of this
// object's own rect along the scroll axis, not half of the content.
void ScrollTool_Rs::Init() {
    if (horizontal && vertical) {
        engine::Debug::LogError("only vertical or horizontal!");
        return;
    }
    const engine::RectTransform* own = gameObject()->rectTransform();
    const engine::Rect r = own != nullptr ? own->rect() : engine::Rect{};
    halfContent = (horizontal ? r.width : r.height) / 2.0f;
    AddChild();
}

void ScrollTool_Rs::AddChild() {
    engine::RectTransform* c = content.Get();
    if (c == nullptr) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = engine::PrefabLoader::Instantiate(kChildTemplate, c);
        if (child == nullptr) {
            engine::Debug::LogError(std::string("UI: list ") + gameObject()->Path() + " cannot build " +
                                    kChildTemplate + ", " + std::to_string(i) + " children made");
            return;
        }
        auto* item = child->GetComponent<skinChildOne_Rs>();
        // The child stays in the content but gets no Init and no RefreshChild, so positions in
        // arrSkinChildOne can differ from child indices.
        if (item == nullptr) continue;
        arrSkinChildOne.emplace_back(item);
        item->Init(i, this);
    }
}

void ScrollTool_Rs::RefreshChild(int toIndex, int chooseIndex) {
    for (const auto& ref : arrSkinChildOne)
        if (skinChildOne_Rs* item = ref.Get()) item->Refresh(toIndex, chooseIndex);
}

void ScrollTool_Rs::ScrollToIndex(int index, float num) {
    engine::RectTransform* c = content.Get();
    engine::Transform* child = c != nullptr ? c->GetChild(index) : nullptr;
    if (child == nullptr) return;
    const engine::Vec3 p = LocalOf(child);
    // In a list 600 wide, halfContent is 300: a child at x 750 gives 450, which brings it to the
    // centre. One at 200 gives -100, raised to 0 so the content does not leave its start. Vertical
    // children lie at negative y, so -400 gives 400.
    const float offset = horizontal ? p.x - halfContent : -p.y;
    ScrollByOffset(std::max(0.0f, offset), num);
}

// offset is how far the list is scrolled: the content goes to y = offset when vertical, but to x =
// -offset when horizontal.
void ScrollTool_Rs::StartMove(float offset, float time, float speed, bool fixedSpeed) {
    const engine::Vec3 pos = ContentLocalPosition();
    if (vertical) {
        if (time < kNear) {
            SetContentLocalPosition({pos.x, offset, pos.z});
            return;
        }
        if (std::fabs(offset - pos.y) < kNear) {
            m_Moving = false;
            return;
        }
        m_Moving = true;
        m_Velocity0.y = fixedSpeed ? speed : std::fabs((offset - pos.y) / time);
        m_MoveTargetPosition = {pos.x, offset, pos.z};
        m_MoveTime = time;
        return;
    }
    if (time < kNear) {
        SetContentLocalPosition({-offset, pos.y, pos.z});
        return;
    }
    if (std::fabs(pos.x + offset) < kNear) {
        m_Moving = false;
        return;
    }
    m_Moving = true;
    // The target is -offset, so the distance is pos.x + offset: from -100 with offset 450 in 0.5 s
    // it is 350, a speed of 700 per second.
    m_Velocity0.x = fixedSpeed ? speed : std::fabs((pos.x + offset) / time);
    m_MoveTargetPosition = {-offset, pos.y, pos.z};
    m_MoveTime = time;
}

void ScrollTool_Rs::ScrollByOffset(float offset, float time) {
    StartMove(offset, time, 0.0f, false);
}

void ScrollTool_Rs::_ScrollByOffset(float offset, float time) {
    StartMove(offset, time, kSnapSpeed, true);
}

void ScrollTool_Rs::Update() {
    Step(engine::Time::deltaTime);
}

void ScrollTool_Rs::Step(float deltaTime) {
    if (!m_Moving) return;
    const float speed = vertical ? m_Velocity0.y : m_Velocity0.x;
    const engine::Vec3 next = MoveTowards(ContentLocalPosition(), m_MoveTargetPosition, speed * deltaTime);
    SetContentLocalPosition(next);
    if ((next - m_MoveTargetPosition).Length() < kNear) m_Moving = false;
    m_MoveTime -= deltaTime;
    // Running out of time ends the move even short of the target.
    if (m_MoveTime <= 0.0f) m_Moving = false;
}

void ScrollTool_Rs::ScrollToCurrent() {
    engine::RectTransform* c = content.Get();
    if (c == nullptr || !horizontal) return;
    const float contentX = ContentLocalPosition().x;
    float best = 9999.0f;
    float bestX = 0.0f;
    bool found = false;
    for (int i = 0; i < c->childCount(); ++i) {
        const float x = LocalOf(c->GetChild(i)).x;
        // contentX + x is where the child now stands in the list, so d is its distance from the
        // centre. On a tie the earlier child wins.
        const float d = std::fabs(contentX + x - halfContent);
        if (d < best) {
            best = d;
            bestX = x;
            found = true;
        }
    }
    // The speed is fixed here, so the long time only keeps the time limit in Step from cutting the
    // snap short.
    if (found) _ScrollByOffset(std::max(0.0f, bestX - halfContent), 999.0f);
}

// Falls evenly from 1 at the centre to min: with halfContent 300, a child 150 away gets 0.5, or
// 0.8 if min is 0.8. A missing child or a list without size gets min.
float ScrollTool_Rs::GetScale(engine::Transform* child, float min) const {
    if (child == nullptr || halfContent == 0.0f) return min;
    const float d = std::fabs(ContentLocalPosition().x + LocalOf(child).x - halfContent);
    return std::max(min, 1.0f - d / halfContent);
}

void ScrollTool_Rs::OnDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnDrag(data);
    isDraging = true;
}

void ScrollTool_Rs::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    // Cleared after the base call, so a value change raised inside that call still counts as
    // dragging and starts no snap.
    isDraging = false;
}

void ScrollTool_Rs::OnValueChanged() {
    if (!isDraging) ScrollToCurrent();
}

void ScrollTool_Rs::Visit(engine::FieldVisitor& v) {
    engine::ScrollRect::Visit(v);
    v.Field("count", count);
}
