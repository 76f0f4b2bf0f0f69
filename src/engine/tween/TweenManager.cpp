#include "engine/tween/TweenManager.h"

// Sections:
//   POOL        records, capacity, release
//   VALUES      start-up, writing through plugins
//   TIMING      Goto (one tween to a time), loops, completion
//   SEQUENCES   playhead, items, rewinding
//   FRAME       Update, kill, complete, restart

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/internal/EaseUnit.h"
#include "engine/tween/internal/TweenRecord.h"

namespace engine {

using tween_internal::Chunk;
using tween_internal::HotFloat;
using tween_internal::kChunkSize;
using tween_internal::kTimeEpsilon;
using tween_internal::Plugin;
using tween_internal::Record;
using tween_internal::RecordCold;
using tween_internal::SeqItem;

namespace {

constexpr int kDefaultTweenCapacity = 500;
constexpr int kDefaultSequenceCapacity = 50;
constexpr std::size_t kPrefetchAhead = 6;

// Holds off slot reuse and list compaction while user code may be running inside the manager.
class BusyScope {
public:
    explicit BusyScope(int& depth, TweenManager& manager) : depth_(depth), manager_(manager) { ++depth_; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;  // one scope, one depth step
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& depth_;
    TweenManager& manager_;
};

double TotalDuration(const Record& r) {
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.duration * r.loops;
}

struct LoopPos {
    int loop = 0;
    double pos = 0.0;  // inside the loop, 0..duration
};

// Where a time (delay excluded) falls: which loop, and how far into it. The end of the last loop stays in
// that loop at its full length.
LoopPos Split(const Record& r, double t) {
    const double d = r.duration;
    if (d <= 0.0) return {r.loops > 0 ? r.loops - 1 : 0, 0.0};
    if (r.loops >= 0 && t >= d * r.loops - kTimeEpsilon) return {r.loops - 1, d};
    if (t < d) return {0, std::max(0.0, t)};  // the common case: first loop, no division
    const double loops = std::floor(t / d);
    return {static_cast<int>(loops), std::clamp(t - loops * d, 0.0, d)};
}

// A field tween writes only while the object holding the field lives (none given: the caller keeps it alive).
bool FieldAlive(const Record& r) {
    return r.cold->field != nullptr && (r.object.slot == 0 || Object::Resolve(r.object) != nullptr);
}

Transform* TransformOf(ObjectId id) {
    return static_cast<Transform*>(Object::Resolve(id));
}

// The RectTransform's local position as its header defines it: parent rect min + parent size ×
// lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
Vec2 TweenAnchorReference(const RectTransform& rt) {
    const auto* p = dynamic_cast<const RectTransform*>(rt.parent());
    const Rect pr = p != nullptr ? p->rect() : Rect{};
    return {pr.x + pr.width * Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x),
            pr.y + pr.height * Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y)};
}

Vec3 ReadLocal(const Record& r, Transform& t) {
    if (!r.rectLocal) return t.localPosition;
    auto& rt = static_cast<RectTransform&>(t);
    const Vec2 ref = TweenAnchorReference(rt);
    return {ref.x + rt.anchoredPosition.x, ref.y + rt.anchoredPosition.y, rt.localPosition.z};
}

void WriteLocal(const Record& r, Transform& t, Vec3 v) {
    if (!r.rectLocal) {
        t.localPosition = v;
        return;
    }
    auto& rt = static_cast<RectTransform&>(t);
    const Vec2 ref = TweenAnchorReference(rt);
    rt.anchoredPosition = {v.x - ref.x, v.y - ref.y};
    rt.localPosition.z = v.z;
}

void ToFloats(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 Masked(const Record& r, Vec3 live, const float* v) {
    return {(r.mask & 1) != 0 ? v[0] : live.x, (r.mask & 2) != 0 ? v[1] : live.y, (r.mask & 4) != 0 ? v[2] : live.z};
}

// Euler angles read back from a rotation may come as 360 (or 359.9999) for what is 0; a full-turn spin
// measured from there would turn twice.
float NormalizeStartDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f - 1e-3f ? d - 360.0f : d;
}

float WrapDegrees(float change) {
    while (change > 180.0f) change -= 360.0f;
    while (change < -180.0f) change += 360.0f;
    return change;
}

// A bound on the rounding of sums and differences of times up to `largest` seconds: a few units in the last place.
double RoundingPad(double largest) {
    return (largest + 1.0) * 0x1p-48;
}

// Inlined into the update loop; `easeByCall` gives the curves not worked out here.
template <class EaseByCall>
inline float FastValueOf(const HotFloat& hot, const EaseByCall& easeByCall) {
    const double unit = hot.elapsed * hot.invDuration;
    const auto t = static_cast<float>(unit);
    float frac = 0.0f;
    if (hot.ease == Ease::OutQuad && t > 0.0f && t < 1.0f) {
        frac = t * (2.0f - t);
    } else if (hot.ease == Ease::Linear && t > 0.0f && t < 1.0f) {
        frac = t;
    } else {
        frac = easeByCall(unit);
    }
    if (frac == 1.0f) return hot.end;
    return hot.start + (hot.end - hot.start) * (0.0f + frac);
}

}  // namespace

BusyScope::~BusyScope() {
    if (--depth_ == 0) manager_.Settle();
}

// ============================================================================================== POOL

TweenManager& TweenManager::Get() {
    // Never destroyed, like the World: handles may be used during static destruction.
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        World::Get().AddHook(FramePhase::AfterUpdate,
                             [] { TweenManager::Get().Update(Time::deltaTime, Time::unscaledDeltaTime); });
        return m;
    }();
    return *manager;
}

TweenManager::TweenManager() {
    chunks_.reserve(64);
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenManager::~TweenManager() = default;

Record* TweenManager::RecordAt(std::uint32_t slot) const {
    if (slot == 0 || slot >= chunks_.size() * kChunkSize) return nullptr;
    return &chunks_[slot / kChunkSize]->records[slot % kChunkSize];
}

Record* TweenManager::At(std::uint32_t slot) {
    Record* r = RecordAt(slot);
    if (r != nullptr) Demote(slot);
    return r;
}

const Record* TweenManager::Peek(std::uint32_t slot) const {
    return RecordAt(slot);
}

Record* TweenManager::Find(const Tween& handle) {
    Record* r = RecordAt(handle.slot_);
    if (r == nullptr || !r->alive || r->generation != handle.generation_) return nullptr;
    Demote(handle.slot_);
    return r;
}

Tween TweenManager::HandleOf(std::uint32_t slot) const {
    const Record* r = RecordAt(slot);
    return r != nullptr ? Tween{slot, r->generation} : Tween{};
}

void TweenManager::Grow(std::size_t records) {
    const std::size_t first = chunks_.size() * kChunkSize;
    while (chunks_.size() * kChunkSize < records + 1) {
        chunks_.push_back(std::make_unique<Chunk>());
        const std::size_t base = (chunks_.size() - 1) * kChunkSize;
        Chunk& chunk = *chunks_.back();
        for (std::uint32_t i = 0; i < kChunkSize; ++i) {
            chunk.records[i].cold = &chunk.colds[i];
            chunk.colds[i].slot = static_cast<std::uint32_t>(base + i);
        }
    }
    const std::size_t total = chunks_.size() * kChunkSize;
    hot_.resize(total);
    lane_.resize(total, tween_internal::kLaneRecord);
    order_.resize(total, 0);
    listed_.resize(total, 0);
    denseIndex_.resize(total, 0);
    denseSlot_.reserve(total);
    denseField_.reserve(total);
    denseElapsed_.reserve(total);
    denseEnding_.reserve(total);
    denseEndTime_.reserve(total);
    denseInvDuration_.reserve(total);
    denseStart_.reserve(total);
    denseEnd_.reserve(total);
    free_.reserve(total);
    pendingFree_.reserve(total);
    active_.reserve(total);
    // Lowest slots first out of the free list; slot 0 stays the empty handle.
    for (std::size_t s = total; s-- > std::max<std::size_t>(first, 1);) free_.push_back(static_cast<std::uint32_t>(s));
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max({tweens, liveTweens_, 1});
    sequenceCapacity_ = std::max({sequences, liveSequences_, 1});
    Grow(static_cast<std::size_t>(tweenCapacity_ + sequenceCapacity_));
}

std::uint32_t TweenManager::Allocate(bool sequence) {
    int& live = sequence ? liveSequences_ : liveTweens_;
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    if (live >= capacity) {
        const int raised = capacity * 2;
        Debug::LogWarning("TWEEN: more than " + std::to_string(capacity) + (sequence ? " sequences" : " tweens") +
                          " alive, capacity raised to " + std::to_string(raised));
        capacity = raised;
    }
    if (free_.empty() && busy_ == 0) FlushPending();
    if (free_.empty()) Grow(chunks_.size() * kChunkSize);
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    Record& r = *RecordAt(slot);
    r.alive = true;
    r.isSequence = sequence;
    ++live;
    order_[slot] = nextOrder_++;
    listed_[slot] = 1;
    active_.push_back(slot);
    return slot;
}

Tween TweenManager::MakeTween() {
    const std::uint32_t slot = Allocate(false);
    return Tween{slot, RecordAt(slot)->generation};
}

Sequence TweenManager::MakeSequence() {
    const std::uint32_t slot = Allocate(true);
    return Sequence{slot, RecordAt(slot)->generation};
}

void TweenManager::Release(Record& r) {
    if (!r.alive) return;
    if (lane_[r.cold->slot] == tween_internal::kLaneDense) RemoveDense(r.cold->slot);
    lane_[r.cold->slot] = tween_internal::kLaneRecord;
    r.alive = false;
    if (++r.generation == 0) r.generation = 1;
    (r.isSequence ? liveSequences_ : liveTweens_)--;
    if (r.parent == 0) dirty_ = true;
    for (const SeqItem& item : r.cold->items)
        if (Record* child = RecordAt(item.child)) Release(*child);
    pendingFree_.push_back(r.cold->slot);
    if (busy_ == 0) Settle();
}

void TweenManager::FlushPending() {
    for (std::uint32_t slot : pendingFree_) {
        Record& r = *RecordAt(slot);
        RecordCold& cold = *r.cold;
        const std::uint32_t generation = r.generation;
        r = Record{};
        r.generation = generation;
        r.cold = &cold;
        // Keeps the item list's and the id's storage for the next user of the slot.
        std::vector<SeqItem> items = std::move(cold.items);
        std::string id = std::move(cold.id);
        items.clear();
        id.clear();
        cold = RecordCold{};
        cold.slot = slot;
        cold.items = std::move(items);
        cold.id = std::move(id);
        hot_[slot] = HotFloat{};
        lane_[slot] = tween_internal::kLaneRecord;
        free_.push_back(slot);
    }
    pendingFree_.clear();
}

void TweenManager::Settle() {
    if (dirty_) {
        std::erase_if(active_, [this](std::uint32_t slot) {
            const Record* r = RecordAt(slot);
            const bool off = !r->alive || r->parent != 0 || lane_[slot] == tween_internal::kLaneDense;
            if (off) listed_[slot] = 0;
            return off;
        });
        dirty_ = false;
    }
    FlushPending();
}

int TweenManager::ActiveCount() const {
    // A tween just moved to the dense lane keeps its old entry until the list is compacted.
    int count = static_cast<int>(denseSlot_.size());
    for (std::uint32_t slot : active_) {
        const Record* r = RecordAt(slot);
        if (r->alive && r->parent == 0 && lane_[slot] != tween_internal::kLaneDense) ++count;
    }
    return count;
}

void TweenManager::Clear() {
    BusyScope busy(busy_, *this);
    for (std::size_t i = 0; i < active_.size(); ++i)
        if (Record* r = RecordAt(active_[i]); r->alive && r->parent == 0) Release(*r);
    while (!denseSlot_.empty()) Release(*RecordAt(denseSlot_.back()));
}

// ============================================================================================= VALUES

void TweenManager::Read(const Record& r, float* out) {
    switch (r.plugin) {
        case Plugin::None:
            return;
        case Plugin::Field:
            if (FieldAlive(r)) out[0] = *r.cold->field;
            return;
        case Plugin::Custom:
            if (const auto* a = std::get_if<std::function<float()>>(&r.cold->get)) {
                out[0] = (*a)();
            } else if (const auto* a2 = std::get_if<std::function<Vec2()>>(&r.cold->get)) {
                const Vec2 v = (*a2)();
                out[0] = v.x;
                out[1] = v.y;
            } else if (const auto* a3 = std::get_if<std::function<Vec3()>>(&r.cold->get)) {
                ToFloats((*a3)(), out);
            } else if (const auto* ac = std::get_if<std::function<Color()>>(&r.cold->get)) {
                const Color c = (*ac)();
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            } else if (const auto* ar = std::get_if<std::function<Rect()>>(&r.cold->get)) {
                const Rect v = (*ar)();
                out[0] = v.x;
                out[1] = v.y;
                out[2] = v.width;
                out[3] = v.height;
            }
            return;
        default:
            break;
    }
    Transform* t = TransformOf(r.object);
    if (t == nullptr) return;
    switch (r.plugin) {
        case Plugin::Position:
            ToFloats(t->position(), out);
            break;
        case Plugin::LocalPosition:
            ToFloats(ReadLocal(r, *t), out);
            break;
        case Plugin::Scale:
            ToFloats(t->localScale, out);
            break;
        case Plugin::Rotation:
            ToFloats(t->rotation().ToEuler(), out);
            break;
        case Plugin::LocalRotation:
            ToFloats(t->localEulerAngles(), out);
            break;
        case Plugin::AnchorPos: {
            const Vec2 p = static_cast<RectTransform*>(t)->anchoredPosition;
            out[0] = p.x;
            out[1] = p.y;
            break;
        }
        default:
            break;
    }
}

void TweenManager::Write(const Record& r, const float* v) {
    if (r.plugin == Plugin::Field) {
        if (FieldAlive(r)) *r.cold->field = v[0];
        return;
    }
    if (r.plugin == Plugin::Custom) {
        if (const auto* a = std::get_if<std::function<void(float)>>(&r.set)) {
            (*a)(v[0]);
        } else if (const auto* a2 = std::get_if<std::function<void(Vec2)>>(&r.set)) {
            (*a2)(Vec2{v[0], v[1]});
        } else if (const auto* a3 = std::get_if<std::function<void(Vec3)>>(&r.set)) {
            (*a3)(Vec3{v[0], v[1], v[2]});
        } else if (const auto* ac = std::get_if<std::function<void(Color)>>(&r.set)) {
            (*ac)(Color{v[0], v[1], v[2], v[3]});
        } else if (const auto* ar = std::get_if<std::function<void(Rect)>>(&r.set)) {
            (*ar)(Rect{v[0], v[1], v[2], v[3]});
        }
        return;
    }
    Transform* t = TransformOf(r.object);
    if (t == nullptr) return;
    const bool all = (r.mask & 7) == 7;
    switch (r.plugin) {
        case Plugin::Position:
            t->SetPosition(all ? Vec3{v[0], v[1], v[2]} : Masked(r, t->position(), v));
            break;
        case Plugin::LocalPosition:
            WriteLocal(r, *t, all ? Vec3{v[0], v[1], v[2]} : Masked(r, ReadLocal(r, *t), v));
            break;
        case Plugin::Scale:
            t->localScale = all ? Vec3{v[0], v[1], v[2]} : Masked(r, t->localScale, v);
            break;
        case Plugin::Rotation:
            t->SetRotation(Quat::FromEuler({v[0], v[1], v[2]}));
            break;
        case Plugin::LocalRotation:
            t->localRotation = Quat::FromEuler({v[0], v[1], v[2]});
            break;
        case Plugin::AnchorPos: {
            auto* rt = static_cast<RectTransform*>(t);
            const Vec2 live = rt->anchoredPosition;
            rt->anchoredPosition = {(r.mask & 1) != 0 ? v[0] : live.x, (r.mask & 2) != 0 ? v[1] : live.y};
            break;
        }
        default:
            break;
    }
}

void TweenManager::Startup(Record& r) {
    r.started = true;
    if (r.isSequence) {
        // Time order, keeping the building order for equal times.
        std::stable_sort(r.cold->items.begin(), r.cold->items.end(),
                         [](const SeqItem& a, const SeqItem& b) { return a.start < b.start; });
        return;
    }
    r.invDuration = r.duration > 0.0 ? 1.0 / r.duration : 0.0;
    float live[4]{};
    Read(r, live);
    const bool rotation = r.plugin == Plugin::Rotation || r.plugin == Plugin::LocalRotation;
    for (int i = 0; i < r.components; ++i) {
        if (rotation) live[i] = NormalizeStartDegrees(live[i]);
        r.start[i] = live[i];
        const bool written = (r.mask & (1u << i)) != 0;
        if (!written) {
            r.end[i] = live[i];
        } else if (r.relative) {
            r.end[i] = live[i] + r.end[i];
        }
        if (rotation && !r.relative && r.rotateMode == RotateMode::Fast)
            r.end[i] = r.start[i] + WrapDegrees(r.end[i] - r.start[i]);
    }
}

void TweenManager::Apply(const Record& r) {
    const LoopPos lp = Split(r, r.elapsed);
    const double d = r.duration;
    const bool backward = r.loopType == LoopType::Yoyo && (lp.loop % 2) != 0;
    double p = backward ? d - lp.pos : lp.pos;
    if (d <= 0.0) p = backward ? 0.0 : 1.0;
    // p == d must give exactly 1, which p × (1 / d) may miss by a rounding step.
    const double unit = p >= d ? 1.0 : p * r.invDuration;
    const float frac = d <= 0.0 ? static_cast<float>(p) : EaseOf(r, unit);
    const float base = r.loopType == LoopType::Incremental ? static_cast<float>(lp.loop) : 0.0f;
    WriteEased(r, frac, base);
}

float TweenManager::EaseOf(const Record& r, double unit) {
    const auto t = static_cast<float>(unit);
    // The default and the plainest curve are worked out here, without a call.
    if (r.ease == Ease::OutQuad && t > 0.0f && t < 1.0f) return t * (2.0f - t);
    if (r.ease == Ease::Linear && t > 0.0f && t < 1.0f) return t;
    const bool elastic = r.ease == Ease::InElastic || r.ease == Ease::OutElastic || r.ease == Ease::InOutElastic;
    const float param =
        r.easeParam >= 0.0f ? r.easeParam : (elastic ? kDefaultElasticAmplitude : kDefaultBackOvershoot);
    return tween_internal::EaseUnit(r.ease, t, param, static_cast<float>(r.period * r.invDuration));
}

void TweenManager::WriteAt(const Record& r, double unit, float base) {
    WriteEased(r, EaseOf(r, unit), base);
}

void TweenManager::WriteEased(const Record& r, float frac, float base) {
    float v[4]{};
    for (int i = 0; i < r.components; ++i) {
        // The end of a loop writes the end value itself, not start + change, which may round differently.
        if (base == 0.0f && frac == 1.0f) {
            v[i] = r.end[i];
        } else {
            v[i] = r.start[i] + (r.end[i] - r.start[i]) * (base + frac);
        }
    }
    Write(r, v);
}

// ============================================================================================= TIMING

bool TweenManager::Fire(Record& r, TweenCallback& which, std::uint8_t bit) {
    if (!which) return true;
    const std::uint32_t generation = r.generation;
    // Moved out while it runs, so a callback that replaces (or clears) itself does not destroy the running
    // function; it goes back unless it was replaced meanwhile.
    r.replaced = static_cast<std::uint8_t>(r.replaced & ~bit);
    TweenCallback fn = std::move(which);
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("TWEEN: a tween callback threw '") + e.what() + "', tween killed");
        if (r.generation == generation && r.alive) KillSilentlyTop(r);
        return false;
    }
    if (r.generation != generation || !r.alive) return false;
    if ((r.replaced & bit) == 0) which = std::move(fn);
    return true;
}

bool TweenManager::FireItem(Record& seq, SeqItem& item) {
    if (!item.callback) return true;
    const std::uint32_t generation = seq.generation;
    TweenCallback fn = std::move(item.callback);
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("TWEEN: a sequence callback threw '") + e.what() + "', sequence killed");
        if (seq.generation == generation && seq.alive) KillSilentlyTop(seq);
        return false;
    }
    if (seq.generation != generation || !seq.alive) return false;
    if (!item.callback) item.callback = std::move(fn);
    return true;
}

void TweenManager::KillSilentlyTop(Record& r) {
    Record* top = &r;
    while (top->parent != 0) top = RecordAt(top->parent);
    Release(*top);
}

bool TweenManager::Goto(Record& r, double to) {
    const std::uint32_t generation = r.generation;
    if (!r.started) {
        Startup(r);
        if (!Fire(r, r.cold->onStart, tween_internal::kStartBit)) return false;
    }
    const bool completes = r.loops >= 0 && to >= TotalDuration(r) - kTimeEpsilon;
    if (completes) to = TotalDuration(r);
    if (r.isSequence) {
        if (!MoveSequence(r, to)) return false;
    } else {
        r.elapsed = to;
        Apply(r);
    }
    if (r.generation != generation || !r.alive) return false;
    if (r.onUpdate && !Fire(r, r.onUpdate, tween_internal::kUpdateBit)) return false;
    if (!completes || r.complete) return true;
    r.complete = true;
    if (!Fire(r, r.cold->onComplete, tween_internal::kCompleteBit)) return false;
    if (r.parent == 0) {
        if (!Fire(r, r.cold->onKill, tween_internal::kKillBit)) return false;
        Release(r);
        return false;
    }
    return true;
}

void TweenManager::Advance(Record& r, double delta) {
    if (!r.delayDone) {
        r.cold->delayElapsed += delta;
        if (r.cold->delayElapsed < r.cold->delay - kTimeEpsilon) return;
        delta = std::max(0.0, r.cold->delayElapsed - r.cold->delay);
        r.delayDone = true;
    }
    // An endless zero-length tween would never finish a frame; it runs one loop per update instead.
    if (r.duration <= 0.0 && r.loops < 0) {
        Goto(r, r.elapsed);
        return;
    }
    Goto(r, r.elapsed + delta);
}

// ========================================================================================== SEQUENCES

bool TweenManager::MoveSequence(Record& s, double to) {
    const std::uint32_t generation = s.generation;
    LoopPos target = Split(s, to);
    if (s.duration <= 0.0) target.loop = s.loops < 0 ? s.cold->seqLoop + 1 : std::max(0, s.loops - 1);
    s.elapsed = to;
    while (s.cold->seqLoop < target.loop) {
        if (!PlaySegment(s, s.duration)) return false;
        ++s.cold->seqLoop;
        s.cold->seqPos = 0.0;
        BeginLoop(s);
        if (s.generation != generation || !s.alive) return false;
    }
    return PlaySegment(s, target.pos);
}

bool TweenManager::PlaySegment(Record& s, double toPos) {
    const bool backward = s.loopType == LoopType::Yoyo && (s.cold->seqLoop % 2) != 0;
    s.cold->seqPos = toPos;
    return backward ? PlayBackward(s, s.duration - toPos) : PlayForward(s, toPos);
}

bool TweenManager::PlayForward(Record& s, double to) {
    for (std::size_t i = 0; i < s.cold->items.size(); ++i) {
        SeqItem& item = s.cold->items[i];
        if (item.done || item.start > to + kTimeEpsilon) continue;
        if (item.child == 0) {
            item.done = true;
            if (!FireItem(s, item)) return false;
            continue;
        }
        Record& child = *RecordAt(item.child);
        const double local = std::min(to - item.start, item.length);
        if (local >= item.length - kTimeEpsilon) item.done = true;
        if (!TargetAlive(child)) {
            item.done = true;
            continue;
        }
        const double childTime = local - child.cold->delay;
        if (childTime < -kTimeEpsilon && !item.done) continue;  // still in its own delay
        const std::uint32_t generation = s.generation;
        Goto(child, std::max(0.0, childTime));
        if (s.generation != generation || !s.alive) return false;
    }
    return true;
}

bool TweenManager::PlayBackward(Record& s, double to) {
    for (std::size_t i = s.cold->items.size(); i-- > 0;) {
        SeqItem& item = s.cold->items[i];
        if (item.done) continue;
        if (item.child == 0) {
            if (item.start < to - kTimeEpsilon) continue;
            item.done = true;
            if (!FireItem(s, item)) return false;
            continue;
        }
        if (to > item.start + item.length + kTimeEpsilon) continue;
        Record& child = *RecordAt(item.child);
        const double local = std::max(0.0, to - item.start);
        if (local <= kTimeEpsilon) item.done = true;
        if (!TargetAlive(child) || !child.started) continue;
        Seek(child, std::max(0.0, local - child.cold->delay));
        const std::uint32_t generation = s.generation;
        if (!Fire(child, child.onUpdate, tween_internal::kUpdateBit)) return s.generation == generation && s.alive;
    }
    return true;
}

void TweenManager::BeginLoop(Record& s) {
    const bool yoyo = s.loopType == LoopType::Yoyo;
    for (std::size_t i = s.cold->items.size(); i-- > 0;) {
        SeqItem& item = s.cold->items[i];
        item.done = false;
        Record* child = RecordAt(item.child);
        if (child == nullptr) continue;
        // Restart loops show every item's start again, latest first, so the earliest start wins.
        Rewind(*child, !yoyo);
    }
}

void TweenManager::Rewind(Record& r, bool applyStart) {
    if (r.isSequence) {
        for (std::size_t i = r.cold->items.size(); i-- > 0;) {
            r.cold->items[i].done = false;
            if (Record* child = RecordAt(r.cold->items[i].child)) Rewind(*child, applyStart);
        }
        r.cold->seqLoop = 0;
        r.cold->seqPos = 0.0;
    } else if (applyStart && r.started && TargetAlive(r)) {
        r.elapsed = 0.0;
        Apply(r);
    }
    r.elapsed = 0.0;
    r.complete = false;
}

void TweenManager::Seek(Record& r, double t) {
    if (r.isSequence) {
        if (t <= kTimeEpsilon) Rewind(r, true);
        return;
    }
    r.elapsed = std::min(t, TotalDuration(r));
    Apply(r);
    r.complete = false;
}

bool TweenManager::TargetAlive(const Record& r) const {
    if (r.target.slot != 0 && Object::Resolve(r.target) == nullptr) return false;
    // Shortcuts write to their target: one look-up is enough then.
    return r.object.slot == 0 || r.object == r.target || Object::Resolve(r.object) != nullptr;
}

void TweenManager::Adopt(Record& s, Record& child, double at) {
    if (child.loops < 0) {
        Debug::LogWarning("TWEEN: a tween with endless loops was put into a sequence, it plays one loop");
        child.loops = 1;
    }
    child.parent = s.cold->slot;
    dirty_ = true;
    const double length = child.cold->delay + TotalDuration(child);
    SeqItem item;
    item.start = at;
    item.length = length;
    item.child = child.cold->slot;
    s.cold->items.push_back(std::move(item));
    s.cold->lastStart = at;
    s.duration = std::max(s.duration, at + length);
}

// ============================================================================================== FRAME

// Inlined: it is the loop body of every tween not on the fast lane.
[[gnu::always_inline]] inline void TweenManager::UpdateRecord(std::uint32_t slot, float deltaTime,
                                                              float unscaledDeltaTime) {
    Record& r = *RecordAt(slot);
    if (!r.alive || r.parent != 0 || !r.playing) return;
    if (!TargetAlive(r)) {
        Release(r);  // target gone: no callbacks, the object may be half torn down
        return;
    }
    const double delta = static_cast<double>(r.independent ? unscaledDeltaTime : deltaTime) * r.timeScale;
    if (delta <= 0.0) return;
    // Most frames of most tweens: one loop, already started, not ending now. Skips the general timing.
    if (r.delayDone && r.started && r.loops == 1 && !r.isSequence && r.elapsed + delta < r.duration - kTimeEpsilon) {
        r.elapsed += delta;
        WriteAt(r, r.elapsed * r.invDuration, 0.0f);
        if (r.onUpdate) Fire(r, r.onUpdate, tween_internal::kUpdateBit);
        return;
    }
    Advance(r, delta);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    BusyScope busy(busy_, *this);
    const double scaled = deltaTime;
    // No time, no write: the field may have been set by hand meanwhile, as on the record's path.
    if (scaled > 0.0 && !denseSlot_.empty()) StepDense(scaled);
    // Only the outermost update reorders: an inner one would shuffle the list under the loop below.
    if (unsorted_ && busy_ == 1) {
        std::sort(active_.begin(), active_.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return order_[a] < order_[b]; });
        unsorted_ = false;
    }
    // Index loop over the count at entry: tweens made by callbacks start with the next frame.
    const std::size_t count = active_.size();
    const double deltas[2] = {deltaTime, unscaledDeltaTime};  // by HotFloat::independent
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = active_[i];
        const std::uint8_t lane = lane_[slot];
        if (lane == tween_internal::kLaneDense) continue;  // stepped above; its entry goes at the next compaction
        if (lane != tween_internal::kLaneRecord) {
            HotFloat& hot = hot_[slot];
            if (!hot.hasLifetime || TargetAlive(*RecordAt(slot))) {
                const double delta = deltas[hot.independent ? 1 : 0] * hot.timeScale;
                if (delta <= 0.0) continue;
                if (hot.elapsed + delta < hot.endTime) {
                    hot.elapsed += delta;
                    *hot.field = FastValueOf(hot, [this, slot](double unit) { return EaseByCall(slot, unit); });
                    continue;
                }
            }
            // Ends this frame or lost its target: the record's path does the rest, callbacks included.
            Demote(slot);
        }
        // Records are big and visited once a frame: ask for the hot lines of one a few steps ahead.
        if (i + kPrefetchAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(RecordAt(active_[i + kPrefetchAhead]));
            for (int line = 0; line < 3; ++line) __builtin_prefetch(ahead + line * 64);
        }
        UpdateRecord(slot, deltaTime, unscaledDeltaTime);
        if (RecordAt(slot)->plugin == Plugin::Field) Promote(slot);
    }
}

void TweenManager::Promote(std::uint32_t slot) {
    const Record& r = *RecordAt(slot);
    // Only what the fast lane reproduces exactly: a float written in place, one loop, running and started, with
    // nothing to call back until it ends.
    if (!r.alive || r.parent != 0 || !r.playing || !r.started || !r.delayDone || r.complete || r.isSequence ||
        r.loops != 1 || r.plugin != Plugin::Field || r.cold->field == nullptr || r.onUpdate || r.duration <= 0.0)
        return;
    HotFloat& hot = hot_[slot];
    hot.field = r.cold->field;
    hot.elapsed = r.elapsed;
    hot.endTime = r.duration - kTimeEpsilon;
    hot.invDuration = r.invDuration;
    hot.start = r.start[0];
    hot.end = r.end[0];
    hot.timeScale = r.timeScale;
    hot.ease = r.ease;
    hot.independent = r.independent;
    hot.hasLifetime = r.target.slot != 0 || r.object.slot != 0;
    const bool plain = !hot.independent && !hot.hasLifetime && hot.ease == Ease::OutQuad && hot.timeScale == 1.0f;
    if (plain) {
        PromoteDense(slot);
        return;
    }
    lane_[slot] = tween_internal::kLaneFast;
}

void TweenManager::PromoteDense(std::uint32_t slot) {
    const Record& r = *RecordAt(slot);
    lane_[slot] = tween_internal::kLaneDense;
    denseIndex_[slot] = static_cast<std::uint32_t>(denseSlot_.size());
    denseSlot_.push_back(slot);
    denseField_.push_back(r.cold->field);
    denseElapsed_.push_back(r.elapsed);
    denseEndTime_.push_back(r.duration - kTimeEpsilon);
    denseInvDuration_.push_back(r.invDuration);
    denseStart_.push_back(r.start[0]);
    denseEnd_.push_back(r.end[0]);
    denseLatestEnd_ = std::max(denseLatestEnd_, denseEndTime_.back());
    denseHorizon_ = std::min(denseHorizon_, denseEndTime_.back() - denseElapsed_.back() - RoundingPad(denseLatestEnd_));
    dirty_ = true;  // its active_ entry goes at the next compaction
}

void TweenManager::RemoveDense(std::uint32_t slot) {
    const std::uint32_t i = denseIndex_[slot];
    const std::size_t last = denseSlot_.size() - 1;
    if (i != last) {
        denseSlot_[i] = denseSlot_[last];
        denseField_[i] = denseField_[last];
        denseElapsed_[i] = denseElapsed_[last];
        denseEndTime_[i] = denseEndTime_[last];
        denseInvDuration_[i] = denseInvDuration_[last];
        denseStart_[i] = denseStart_[last];
        denseEnd_[i] = denseEnd_[last];
        denseIndex_[denseSlot_[i]] = i;
    }
    denseSlot_.pop_back();
    denseField_.pop_back();
    denseElapsed_.pop_back();
    denseEndTime_.pop_back();
    denseInvDuration_.pop_back();
    denseStart_.pop_back();
    denseEnd_.pop_back();
    // The horizon stays a lower bound as tweens leave; only an empty lane starts afresh.
    if (denseSlot_.empty()) {
        denseHorizon_ = std::numeric_limits<double>::infinity();
        denseLatestEnd_ = 0.0;
    }
}

void TweenManager::Relist(std::uint32_t slot) {
    if (listed_[slot] != 0) return;  // moved to the dense lane this frame: the old entry is still there
    listed_[slot] = 1;
    active_.push_back(slot);
    unsorted_ = true;
}

namespace {

// Tweens per block of the dense step: its values wait on the stack, in the first-level cache, until stored.
constexpr std::size_t kDenseBlock = 256;

template <class Bits, class Value>
inline Value Pick(bool first, Value a, Value b) {
    // A ?: on floating-point values stops GCC 12 from vectorising the loop; a bit mask does not.
    Bits aBits = 0;
    Bits bBits = 0;
    std::memcpy(&aBits, &a, sizeof aBits);
    std::memcpy(&bBits, &b, sizeof bBits);
    const Bits mask = first ? static_cast<Bits>(~Bits{0}) : Bits{0};
    const Bits bits = (aBits & mask) | (bBits & ~mask);
    Value out{};
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

// Advances up to kDenseBlock dense tweens by `delta` and puts their values in `value`, their elapsed before the step in
// `before` and 1 in `ended` for those reaching their end (else 0; their new elapsed and value are then unused). No
// choice per tween inside: one stops GCC 12 from vectorising, so the caller undoes the step of the ending ones. The
// arithmetic is the record's own for a one-loop out-quad tween: t lies in [0, 1) here, where t * (2 - t) is what the
// curve function gives.
void StepDenseBlock(std::size_t n, double delta, double* __restrict elapsed, const double* __restrict endTime,
                    const double* __restrict invDuration, const float* __restrict start, const float* __restrict end,
                    double* __restrict before, float* __restrict value, float* __restrict ended) {
    for (std::size_t i = 0; i < n; ++i) {
        const double old = elapsed[i];
        const double e = old + delta;
        before[i] = old;
        elapsed[i] = e;
        ended[i] = e < endTime[i] ? 0.0f : 1.0f;
        const auto t = static_cast<float>(e * invDuration[i]);
        const float frac = t * (2.0f - t);
        const float last = end[i];
        value[i] = Pick<std::uint32_t>(frac == 1.0f, last, start[i] + (last - start[i]) * (0.0f + frac));
    }
}

// As StepDenseBlock for a frame in which no tween can reach its end: nothing to check or keep.
void StepDenseBlockMidway(std::size_t n, double delta, double* __restrict elapsed, const double* __restrict invDuration,
                          const float* __restrict start, const float* __restrict end, float* __restrict value) {
    for (std::size_t i = 0; i < n; ++i) {
        const double e = elapsed[i] + delta;
        elapsed[i] = e;
        const auto t = static_cast<float>(e * invDuration[i]);
        const float frac = t * (2.0f - t);
        const float last = end[i];
        value[i] = Pick<std::uint32_t>(frac == 1.0f, last, start[i] + (last - start[i]) * (0.0f + frac));
    }
}

// Whether any of the flags is set: an integer reduction over a block already in the first-level cache.
bool AnyEnded(std::size_t n, const float* ended) {
    std::uint32_t any = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &ended[i], sizeof bits);
        any |= bits;
    }
    return any != 0;
}

}  // namespace

void TweenManager::StepDense(double delta) {
    const std::size_t n = denseSlot_.size();
    // Most frames no tween is near its end: the horizon says so without reading any end time.
    const double pad = RoundingPad(denseLatestEnd_ + delta);
    if (denseHorizon_ > delta + pad) {
        float value[kDenseBlock];
        for (std::size_t first = 0; first < n; first += kDenseBlock) {
            const std::size_t count = std::min(kDenseBlock, n - first);
            StepDenseBlockMidway(count, delta, denseElapsed_.data() + first, denseInvDuration_.data() + first,
                                 denseStart_.data() + first, denseEnd_.data() + first, value);
            float* const* field = denseField_.data() + first;
            for (std::size_t i = 0; i < count; ++i) *field[i] = value[i];
        }
        denseHorizon_ -= delta + 2.0 * pad;
        return;
    }
    denseEnding_.clear();
    double before[kDenseBlock];
    float value[kDenseBlock];
    float ended[kDenseBlock];
    for (std::size_t first = 0; first < n; first += kDenseBlock) {
        const std::size_t count = std::min(kDenseBlock, n - first);
        double* elapsed = denseElapsed_.data() + first;
        StepDenseBlock(count, delta, elapsed, denseEndTime_.data() + first, denseInvDuration_.data() + first,
                       denseStart_.data() + first, denseEnd_.data() + first, before, value, ended);
        float* const* field = denseField_.data() + first;
        if (!AnyEnded(count, ended)) {
            for (std::size_t i = 0; i < count; ++i) *field[i] = value[i];
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (ended[i] == 0.0f) {
                *field[i] = value[i];
            } else {
                elapsed[i] = before[i];
                denseEnding_.push_back(static_cast<std::uint32_t>(first + i));
            }
        }
    }
    // Those at their end go back on the active list with the elapsed they had, and the record's path completes them
    // in creation order, callbacks included. Highest index first, so a swap-remove only moves an entry already seen.
    for (std::size_t k = denseEnding_.size(); k-- > 0;) {
        const std::uint32_t i = denseEnding_[k];
        const std::uint32_t slot = denseSlot_[i];
        RecordAt(slot)->elapsed = denseElapsed_[i];
        RemoveDense(slot);
        lane_[slot] = tween_internal::kLaneRecord;
        Relist(slot);
    }
    double horizon = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < denseSlot_.size(); ++i)
        horizon = std::min(horizon, denseEndTime_[i] - denseElapsed_[i]);
    denseHorizon_ = horizon - RoundingPad(denseLatestEnd_);
}

void TweenManager::Demote(std::uint32_t slot) {
    const std::uint8_t lane = lane_[slot];
    if (lane == tween_internal::kLaneRecord) return;
    if (lane == tween_internal::kLaneDense) {
        RecordAt(slot)->elapsed = denseElapsed_[denseIndex_[slot]];
        RemoveDense(slot);
        lane_[slot] = tween_internal::kLaneRecord;
        Relist(slot);
        return;
    }
    RecordAt(slot)->elapsed = hot_[slot].elapsed;
    lane_[slot] = tween_internal::kLaneRecord;
}

// The same value WriteAt gives for a one-loop tween, step for step, so moving between the lanes changes no value.
// Curves other than the default and linear are worked out from the record, out of line.
float TweenManager::EaseByCall(std::uint32_t slot, double unit) const {
    return EaseOf(*RecordAt(slot), unit);
}

void TweenManager::Kill(Record& r, bool complete) {
    if (!r.alive || r.parent != 0) return;
    BusyScope busy(busy_, *this);
    const std::uint32_t generation = r.generation;
    if (complete && !r.complete && r.loops >= 0) {
        r.delayDone = true;
        if (!Goto(r, TotalDuration(r))) return;  // completion already killed it
    }
    if (r.generation != generation || !r.alive) return;
    if (!Fire(r, r.cold->onKill, tween_internal::kKillBit)) return;
    Release(r);
}

void TweenManager::Complete(Record& r) {
    if (!r.alive || r.parent != 0 || r.loops < 0 || r.complete) return;
    BusyScope busy(busy_, *this);
    r.delayDone = true;
    Goto(r, TotalDuration(r));
}

void TweenManager::Restart(Record& r) {
    if (!r.alive || r.parent != 0) return;
    BusyScope busy(busy_, *this);
    Rewind(r, true);
    r.cold->delayElapsed = 0.0;
    r.delayDone = false;
    r.playing = true;
}

}  // namespace engine

REGISTER_PROCESS_STATE("TweenManager", engine::ResetStage::Services, [] { engine::TweenManager::Get().Clear(); });
