#pragma once
// Internal to the tween library: the pooled record behind every Tween/Sequence handle. Game code never
// includes this.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace engine::tween_internal {

// What a tween writes to.
enum class Plugin : std::uint8_t {
    None,           // sequences
    Custom,         // getter/setter of Tweens::To
    Position,       // Transform world position
    LocalPosition,  // Transform localPosition
    Scale,          // Transform localScale
    Rotation,       // Transform world rotation, Euler degrees
    LocalRotation,  // Transform localRotation, Euler degrees
    AnchorPos,      // RectTransform anchoredPosition
    Field,          // a float written in place (Tweens::ToField); RecordCold::field
};

// A custom tween's setter runs every update, its getter once at start: they live apart, hot and cold.
using CustomSetter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                                  std::function<void(Vec3)>, std::function<void(Color)>, std::function<void(Rect)>>;
using CustomGetter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>, std::function<Vec3()>,
                                  std::function<Color()>, std::function<Rect()>>;

// One entry on a sequence's timeline: a nested tween (child != 0) or a callback.
struct SeqItem {
    double start = 0.0;       // seconds on the timeline
    double length = 0.0;      // child's delay + duration × loops; 0 for callbacks
    std::uint32_t child = 0;  // slot of the nested record; 0 = callback
    TweenCallback callback;
    bool done = false;  // fired / finished in the current loop
};

// What a record needs only at set-up, start, completion or in a sequence. One per record, made with the pool.
struct RecordCold {
    std::uint32_t slot = 0;  // own pool slot, fixed for the record's life
    float* field = nullptr;  // Plugin::Field: the float written; belongs to the record's `object` when one is set
    double delay = 0.0;
    double delayElapsed = 0.0;
    CustomGetter get;
    std::string id;
    TweenCallback onStart;
    TweenCallback onComplete;
    TweenCallback onKill;

    // sequences
    std::vector<SeqItem> items;
    double lastStart = 0.0;  // start of the last tween placed, for Join
    int seqLoop = 0;         // loop the playhead is in
    double seqPos = 0.0;     // playhead inside that loop (loop-relative, 0..duration)
};

// Laid out for the frame update: everything a running tween touches each frame (flags, timing, values, the
// setter and OnUpdate) fits three cache lines; the rest is behind `cold`.
struct alignas(64) Record {
    bool alive = false;
    bool playing = true;
    bool delayDone = false;
    bool started = false;
    bool complete = false;
    bool independent = false;  // unscaled time
    bool isSequence = false;
    bool relative = false;
    bool rectLocal = false;  // LocalPosition on a RectTransform: written through its anchored position
    Plugin plugin = Plugin::None;
    std::uint8_t components = 1;  // 1..4 floats in start/end
    std::uint8_t mask = 0x0F;     // components written (per-axis shortcuts); others keep their live value
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    std::uint8_t replaced = 0;  // callbacks set while they were firing (bits of CallbackBit)
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 infinite
    float timeScale = 1.0f;
    float easeParam = -1.0f;  // back overshoot / elastic amplitude; < 0 = default for the ease
    float period = 0.0f;      // elastic, seconds; 0 = default
    std::uint32_t generation = 1;
    std::uint32_t parent = 0;  // owning sequence slot; 0 = top level
    double duration = 0.0;     // one loop, seconds (a sequence: its timeline length)
    double elapsed = 0.0;      // since start, all loops, delay excluded
    ObjectId target{};         // lifetime and group key
    ObjectId object{};         // what the shortcut writes to (a Transform); = target for shortcuts
    float start[4]{};
    float end[4]{};  // given end (relative: the offset) until start-up, then the absolute end
    CustomSetter set;
    TweenCallback onUpdate;
    RecordCold* cold = nullptr;  // owned by the chunk
    double invDuration = 0.0;    // 1 / duration, set at start
};

// The frame update's copy of a plain float tween in mid-flight: a direct target, no per-frame callback, one loop,
// started and not ending this frame. The update walks these 48 bytes per tween instead of the record; the record
// stays the truth for everything else and gets `elapsed` back (Demote) before anyone else reads or changes it.
struct HotFloat {
    float* field = nullptr;    // written every update
    double elapsed = 0.0;      // the record's elapsed while the copy is in use
    double endTime = 0.0;      // duration - kTimeEpsilon: at or past it the tween ends, on the record's path
    double invDuration = 0.0;  // 1 / duration
    float start = 0.0f;
    float end = 0.0f;
    float timeScale = 1.0f;
    Ease ease = kDefaultEase;
    bool independent = false;  // unscaled time
    bool hasLifetime = false;  // a target or owner to check each update
};

// Which lane a slot's tween runs on this frame, one byte per slot so the general path reads little.
enum Lane : std::uint8_t {
    kLaneRecord = 0,  // the record's path; HotFloat unused
    kLaneFast = 1,    // from HotFloat; the record's elapsed is stale
    kLaneDense = 2,   // out-quad on game time at speed 1 with nothing to check: in the manager's dense arrays, off
                      // the active list; the record's elapsed is stale
};

// Which callback a Record::replaced bit stands for.
enum CallbackBit : std::uint8_t { kStartBit = 1, kUpdateBit = 2, kCompleteBit = 4, kKillBit = 8 };

inline constexpr std::uint32_t kChunkSize = 64;

struct Chunk {
    Record records[kChunkSize];
    RecordCold colds[kChunkSize];
};

inline constexpr double kTimeEpsilon = 1e-6;  // seconds; absorbs float frame-step rounding

}  // namespace engine::tween_internal
