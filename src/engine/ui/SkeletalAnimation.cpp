/*
 * Builds child images from a JSON description and poses them from keyframes. Load parses the text
 * into a Rig and creates the objects; SetAnimation then puts a name on a numbered track, and each
 * Step moves the track times forward and has Apply write the sampled values to the parts. Tracks
 * hold animation names, not pointers, and look them up in rig_ when applied. The rig must be
 * loaded before SetAnimation, and a successful Load clears the tracks, so playback has to be
 * started again afterwards.
 */
#include "engine/ui/SkeletalAnimation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/JsonReader.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace engine {

// Named, not anonymous: the rig below, a type of the engine, holds these.
namespace skeletal {

using Key = std::vector<float>;  // [time, values…]

// The keys that move one part, given as an index into Rig::parts, which doesn't change once Load
// has filled it. A channel left empty isn't written by Apply.
struct Timeline {
    std::size_t part = 0;
    std::vector<Key> position, rotation, scale, alpha;
};

struct Animation {
    float duration = 0.0f;
    std::vector<Timeline> timelines;
};

}  // namespace skeletal

namespace {

// Value `i` of the keys at time t: linear between keys, held outside them.
float Sample(const std::vector<skeletal::Key>& keys, float t, std::size_t i, float fallback) {
    // Slot 0 of a key is its time, so value i sits at i + 1.
    if (keys.empty() || keys.front().size() <= i + 1) return fallback;
    if (t <= keys.front()[0]) return keys.front()[i + 1];
    for (std::size_t k = 1; k < keys.size(); ++k) {
        const skeletal::Key& a = keys[k - 1];
        const skeletal::Key& b = keys[k];
        if (t <= b[0] && b.size() > i + 1) {
            // With keys [0, 0, 0] and [0.4, 0, 40], t = 0.1 and i = 1, f is 0.25 and the result
            // 10.
            const float span = b[0] - a[0];
            const float f = span > 0.0f ? (t - a[0]) / span : 1.0f;
            return Lerp(a[i + 1], b[i + 1], f);
        }
    }
    return keys.back().size() > i + 1 ? keys.back()[i + 1] : fallback;
}

std::vector<skeletal::Key> ReadKeys(const nlohmann::json& j, const char* name, std::size_t values) {
    std::vector<skeletal::Key> keys;
    if (!j.contains(name) || !j[name].is_array()) return keys;
    for (const auto& k : j[name]) {
        // A key needs its time plus all its values; shorter ones are dropped. A string in place of
        // a number throws below instead, and Load catches it.
        if (!k.is_array() || k.size() < values + 1) continue;
        skeletal::Key key;
        for (const auto& n : k) key.push_back(n.get<float>());
        keys.push_back(std::move(key));
    }
    // Sample relies on ascending times. Stable, so that keys sharing a time keep their file order
    // and make a jump: with [0.5, 0] and [0.5, 1], t = 0.5 gives 0 and any later time starts from
    // 1.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const skeletal::Key& a, const skeletal::Key& b) { return a[0] < b[0]; });
    return keys;
}

Vec2 ReadVec2(const nlohmann::json& j, const char* name, Vec2 fallback) {
    if (!j.contains(name) || !j[name].is_array() || j[name].size() < 2) return fallback;
    return {j[name][0].get<float>(), j[name][1].get<float>()};
}

}  // namespace

// position and alpha are the part's rest values from the description, handed to Sample as
// fallbacks.
struct SkeletalAnimation::Rig {
    struct Part {
        std::string name;
        Ref<GameObject> object;
        Vec2 position{};
        float alpha = 1.0f;
    };
    std::vector<Part> parts;
    std::map<std::string, skeletal::Animation, std::less<>> animations;
};

SkeletalAnimation::SkeletalAnimation() = default;
// Defined here because rig_ is a unique_ptr to Rig, which is incomplete in the header and must be
// complete where it is deleted.
SkeletalAnimation::~SkeletalAnimation() = default;

void SkeletalAnimation::Visit(FieldVisitor& v) {
    v.Field("skeletonData", skeletonData);
    v.Field("startingAnimation", startingAnimation);
    v.Field("startingLoop", startingLoop);
    v.Field("timeScale", timeScale);
}

void SkeletalAnimation::Awake() {
    if (skeletonData.empty()) return;
    const std::optional<std::string> text = Resources::LoadText(skeletonData);
    if (!text) {
        Debug::LogError("SKELETON: description '" + skeletonData + "' not found, " + gameObject()->Path() +
                        " shows nothing");
        return;
    }
    if (Load(*text, skeletonData) && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

// Assembles the new rig aside and swaps it in only at the end, so a description that fails to
// parse or has a wrongly typed field leaves the former rig and its tracks in place.
bool SkeletalAnimation::Load(std::string_view jsonText, std::string_view context) {
    auto rig = std::make_unique<Rig>();
    std::string error;
    const nlohmann::json j = JsonReader::Parse(jsonText, context, &error);
    if (j.is_discarded()) {
        Debug::LogError("SKELETON: broken description " + std::string(context) + " (" + error + "), shows nothing");
        return false;
    }
    try {
        std::map<std::string, std::size_t, std::less<>> index;
        const nlohmann::json parts = j.value("parts", nlohmann::json::array());
        // Held in a local because items() refers to the json it is called on; a temporary would be
        // gone before the loop ran.
        const nlohmann::json animations = j.value("animations", nlohmann::json::object());
        for (const auto& p : parts) {
            Rig::Part part;
            part.name = p.value("name", std::string("part"));
            part.position = ReadVec2(p, "position", {});
            GameObject* go = GameObject::Create(part.name, transform(), true);
            auto* rt = go->rectTransform();
            rt->sizeDelta = ReadVec2(p, "size", {100.0f, 100.0f});
            rt->anchoredPosition = part.position;
            auto* image = go->AddComponent<Image>();
            image->sprite = p.value("sprite", std::string{});
            image->raycastTarget = false;
            if (auto c = Color::FromHex(p.value("color", std::string("#ffffff")))) image->color = *c;
            // Read back from the image, so it is right whether the hex colour parsed or the image
            // kept its default.
            part.alpha = image->color.a;
            part.object = go;
            // The size before the push is the index this part is about to get. A repeated name
            // overwrites the entry, so timelines drive the last part so named.
            index[part.name] = rig->parts.size();
            rig->parts.push_back(std::move(part));
        }
        for (const auto& [name, a] : animations.items()) {
            skeletal::Animation anim;
            anim.duration = a.value("duration", 0.0f);
            const nlohmann::json timelines = a.value("timelines", nlohmann::json::array());
            for (const auto& tl : timelines) {
                const auto it = index.find(tl.value("part", std::string{}));
                // A timeline for an unknown part is skipped without failing the load.
                if (it == index.end()) continue;
                skeletal::Timeline t;
                t.part = it->second;
                t.position = ReadKeys(tl, "position", 2);
                t.rotation = ReadKeys(tl, "rotation", 1);
                t.scale = ReadKeys(tl, "scale", 2);
                t.alpha = ReadKeys(tl, "alpha", 1);
                anim.timelines.push_back(std::move(t));
            }
            rig->animations[name] = std::move(anim);
        }
    } catch (const nlohmann::json::exception& e) {
        for (const auto& part : rig->parts)
            if (GameObject* go = part.object.Get()) Object::Destroy(go);
        Debug::LogError("SKELETON: broken description " + std::string(context) + " (" + e.what() + "), shows nothing");
        return false;
    }
    if (rig_)
        for (const auto& part : rig_->parts)
            if (GameObject* go = part.object.Get()) Object::Destroy(go);
    rig_ = std::move(rig);
    // The tracks name animations of the rig just replaced.
    tracks_.clear();
    return true;
}

bool SkeletalAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (!rig_ || rig_->animations.find(name) == rig_->animations.end()) {
        Debug::LogWarning("SKELETON: no animation '" + std::string(name) + "' on " + gameObject()->Path() +
                          ", nothing played");
        return false;
    }
    // Restarts from 0 even when the same animation is already on the track.
    tracks_[track] = Track{std::string(name), 0.0f, loop, true};
    // Poses the parts now instead of at the next Update, so the first keys show at once.
    Apply(tracks_[track]);
    return true;
}

void SkeletalAnimation::ClearTrack(int track) {
    tracks_.erase(track);
}

bool SkeletalAnimation::IsPlaying(int track) const {
    const auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.playing;
}

std::string SkeletalAnimation::CurrentAnimation(int track) const {
    const auto it = tracks_.find(track);
    // A finished one-shot stays in tracks_ with playing off: the name is then empty, while
    // TrackTime still reports the duration.
    return it != tracks_.end() && it->second.playing ? it->second.name : std::string{};
}

float SkeletalAnimation::TrackTime(int track) const {
    const auto it = tracks_.find(track);
    return it != tracks_.end() ? it->second.time : 0.0f;
}

std::vector<std::string> SkeletalAnimation::AnimationNames() const {
    std::vector<std::string> names;
    if (rig_)
        for (const auto& [name, a] : rig_->animations) names.push_back(name);
    return names;
}

GameObject* SkeletalAnimation::Part(std::string_view name) const {
    if (!rig_) return nullptr;
    for (const auto& p : rig_->parts)
        if (p.name == name) return p.object.Get();
    return nullptr;
}

void SkeletalAnimation::Update() {
    Step(Time::deltaTime);
}

void SkeletalAnimation::Step(float deltaTime) {
    if (!rig_) return;
    // Copies of the names, since a callback may replace or erase the tracks they came from.
    std::vector<std::string> finished;
    // The map runs in ascending track number, so where two tracks key the same channel of a part,
    // the higher one is written last and wins.
    for (auto& [id, track] : tracks_) {
        if (!track.playing) continue;
        const auto it = rig_->animations.find(track.name);
        if (it == rig_->animations.end()) continue;
        const float duration = it->second.duration;
        track.time += deltaTime * timeScale;
        if (track.time >= duration) {
            // A zero duration goes to the one-shot branch even when looping, as fmod by 0 gives
            // NaN.
            if (track.loop && duration > 0.0f) {
                // Keeps the overshoot so loops don't drift: with duration 0.8, 0.85 becomes 0.05.
                // A step spanning several loops, say to 2.0, lands on 0.4 and reports one
                // completion.
                track.time = std::fmod(track.time, duration);
            } else {
                track.time = duration;
                track.playing = false;
            }
            finished.push_back(track.name);
        }
        Apply(track);
    }
    // Callbacks last: one may start another animation.
    for (const std::string& name : finished)
        if (onComplete) onComplete(name);
}

// Dereferences rig_ unchecked; SetAnimation and Step test it before calling.
void SkeletalAnimation::Apply(const Track& track) const {
    const auto it = rig_->animations.find(track.name);
    if (it == rig_->animations.end()) return;
    for (const skeletal::Timeline& tl : it->second.timelines) {
        const Rig::Part& part = rig_->parts[tl.part];
        GameObject* go = part.object.Get();
        if (go == nullptr) continue;
        RectTransform* rt = go->rectTransform();
        const float t = track.time;
        // Channels without keys are left alone, so another track, or code, can drive them.
        if (!tl.position.empty())
            rt->anchoredPosition = {Sample(tl.position, t, 0, part.position.x),
                                    Sample(tl.position, t, 1, part.position.y)};
        if (!tl.rotation.empty()) rt->SetLocalEulerAngles({0.0f, 0.0f, Sample(tl.rotation, t, 0, 0.0f)});
        if (!tl.scale.empty()) rt->localScale = {Sample(tl.scale, t, 0, 1.0f), Sample(tl.scale, t, 1, 1.0f), 1.0f};
        if (!tl.alpha.empty())
            if (auto* image = go->GetComponent<Image>()) image->color.a = Sample(tl.alpha, t, 0, part.alpha);
    }
}

}  // namespace engine
