#include "engine/ui/Redraw.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace engine {
namespace {

struct RedrawState {
    bool requested = true;  // nothing is on screen yet
    bool known = false;     // `current` holds this tick's look
    std::uint64_t current = 0;
    std::uint64_t shown = 0;
    std::int64_t presented = 0;
    std::int64_t skipped = 0;
    // Texture scrolls: the offset each mesh renderer was last drawn with, and the offsets of this look.
    std::unordered_map<const MeshRenderer*, Vec2> drawnOffsets;
    std::unordered_map<const MeshRenderer*, Vec2> seenOffsets;
};

RedrawState& Redraws() {
    static RedrawState s;
    return s;
}

void ResetRedraw() {
    Redraws() = RedrawState{};
}

// A 64-bit multiply and xor-shift mix, word by word, over the values in the order they are added: cheap enough to
// run over the whole scene every frame.
class Hasher {
public:
    void Word(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        std::uint64_t tail = 0;
        if (size > i) std::memcpy(&tail, p + i, size - i);
        Word(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    void Add(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 draws as 0
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Word(bits);
    }
    void Add(double d) { Add(static_cast<float>(d)); }
    void Add(std::int64_t i) { Word(static_cast<std::uint64_t>(i)); }
    void Add(int i) { Add(static_cast<std::int64_t>(i)); }
    void Add(bool b) { Add(static_cast<std::int64_t>(b ? 1 : 0)); }
    void Add(std::string_view s) {
        Add(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Add(const void* p) { Word(reinterpret_cast<std::uintptr_t>(p)); }
    void Add(Vec2 v) { Add(v.x), Add(v.y); }
    void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(const Mat4& m) {
        for (float f : m) Add(f);
    }
    [[nodiscard]] std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

// Every field a component lists, into the hash: what a prefab can set is what changes its look.
class HashingVisitor final : public FieldVisitor {
public:
    explicit HashingVisitor(Hasher& h) : h_(h) {}
    bool IsReading() const override { return false; }
    void Field(std::string_view, bool& v) override { h_.Add(v); }
    void Field(std::string_view, int& v) override { h_.Add(v); }
    void Field(std::string_view, int64_t& v) override { h_.Add(v); }
    void Field(std::string_view, float& v) override { h_.Add(v); }
    void Field(std::string_view, double& v) override { h_.Add(v); }
    void Field(std::string_view, std::string& v) override { h_.Add(std::string_view(v)); }
    void Field(std::string_view, Vec2& v) override { h_.Add(v); }
    void Field(std::string_view, Vec3& v) override { h_.Add(v); }
    void Field(std::string_view, Vec4& v) override { h_.Add(v.x), h_.Add(v.y), h_.Add(v.z), h_.Add(v.w); }
    void Field(std::string_view, Quat& v) override { h_.Add(v.x), h_.Add(v.y), h_.Add(v.z), h_.Add(v.w); }
    void Field(std::string_view, Color& v) override { h_.Add(v); }
    void Field(std::string_view, Rect& v) override { h_.Add(v); }
    void Field(std::string_view, std::vector<int>& v) override { AddAll(v); }
    void Field(std::string_view, std::vector<float>& v) override { AddAll(v); }
    void Field(std::string_view, std::vector<double>& v) override { AddAll(v); }
    void Field(std::string_view, std::vector<std::string>& v) override {
        h_.Add(static_cast<std::int64_t>(v.size()));
        for (const std::string& s : v) h_.Add(std::string_view(s));
    }
    void Object(std::string_view, const std::function<void(FieldVisitor&)>& visit) override { visit(*this); }
    void List(std::string_view, const ListAccess& list) override {
        const std::size_t n = list.size();
        h_.Add(static_cast<std::int64_t>(n));
        for (std::size_t i = 0; i < n; ++i) list.element(i, *this);
    }
    void Map(std::string_view, const MapAccess& map) override {
        for (const std::string& k : map.keys()) {
            h_.Add(std::string_view(k));
            map.entry(k, *this);
        }
    }

private:
    template <class T>
    void AddAll(const std::vector<T>& v) {
        h_.Add(static_cast<std::int64_t>(v.size()));
        for (const T& x : v) h_.Add(x);
    }
    Hasher& h_;
};

// How far one texture unit reaches on screen along the mesh's u and v, in pixels: the built-in meshes map
// u to local x and v to local y, or to local z for the flat ones.
Vec2 PixelsPerTextureUnit(const Transform& t, std::string_view mesh, const Camera& cam, Vec2 tiling) {
    const bool flat = mesh == "plane" || mesh == "tile";
    auto span = [&](Vec3 axis) {
        const Vec3 a = cam.WorldToScreenPoint(t.TransformPoint({-0.5f * axis.x, -0.5f * axis.y, -0.5f * axis.z}));
        const Vec3 b = cam.WorldToScreenPoint(t.TransformPoint({0.5f * axis.x, 0.5f * axis.y, 0.5f * axis.z}));
        return std::hypot(b.x - a.x, b.y - a.y);
    };
    const float u = span({1, 0, 0}), v = span(flat ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
    return {tiling.x != 0.0f ? u / std::fabs(tiling.x) : 0.0f, tiling.y != 0.0f ? v / std::fabs(tiling.y) : 0.0f};
}

// The offset a scrolling texture counts with: the one last drawn until the picture has moved a whole pixel from
// it, so a slow drift is drawn once a pixel rather than every frame.
Vec2 ShownOffset(const MeshRenderer& r, const Material& m, const Camera& cam) {
    RedrawState& s = Redraws();
    s.seenOffsets[&r] = m.mainTextureOffset;
    const auto drawn = s.drawnOffsets.find(&r);
    if (drawn == s.drawnOffsets.end() || drawn->second == m.mainTextureOffset) return m.mainTextureOffset;
    const Vec2 ppu = PixelsPerTextureUnit(*r.transform(), r.mesh, cam, m.mainTextureScale);
    const float dx = (m.mainTextureOffset.x - drawn->second.x) * ppu.x;
    const float dy = (m.mainTextureOffset.y - drawn->second.y) * ppu.y;
    // A hair under a pixel, so steps that add up to one in floats count as one.
    constexpr float kPixel = 0.999f;
    return dx * dx + dy * dy < kPixel * kPixel ? drawn->second : m.mainTextureOffset;
}

void AddMesh(Hasher& h, MeshRenderer& r, const Camera* cam) {
    HashingVisitor v(h);
    r.Visit(v);
    if (!r.enabled) return;
    h.Add(r.transform()->WorldMatrix());
    const Material& m = r.HasOwnMaterial() ? r.material() : *r.sharedMaterial();
    h.Add(std::string_view(m.shader));
    h.Add(m.color);
    h.Add(m.tintColor);
    h.Add(std::string_view(m.mainTexture));
    h.Add(m.mainTextureScale);
    h.Add(m.glossiness);
    h.Add(m.mainTexture.empty() || cam == nullptr ? m.mainTextureOffset : ShownOffset(r, m, *cam));
}

// What a component adds to the look, found once per class: a scene has many components of few classes, and
// most (transforms, game behaviours) are not drawn at all.
enum class Look { None, Graphic, Setting, Mask, Mesh, Particles, Effect };

Look LookOf(Component& c) {
    static std::unordered_map<const std::type_info*, Look> known;
    const std::type_info* type = &typeid(c);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    Look look = Look::None;
    if (ComponentCast<Graphic>(&c) != nullptr) {
        look = Look::Graphic;
    } else if (c.IsKind(ComponentKind::Mask)) {
        look = Look::Mask;
    } else if (c.IsKind(ComponentKind::Canvas) || c.IsKind(ComponentKind::CanvasGroup)) {
        look = Look::Setting;
    } else if (dynamic_cast<MeshRenderer*>(&c) != nullptr) {
        look = Look::Mesh;
    } else if (dynamic_cast<ParticleSystem*>(&c) != nullptr) {
        look = Look::Particles;
    } else if (dynamic_cast<Shadow*>(&c) != nullptr) {
        look = Look::Effect;
    }
    known.emplace(type, look);
    return look;
}

void AddComponent(Hasher& h, Component& c, const Camera* cam) {
    const Look look = LookOf(c);
    if (look == Look::None) return;
    HashingVisitor v(h);
    h.Add(c.TypeName());
    switch (look) {
        case Look::Graphic: {
            auto& g = static_cast<Graphic&>(c);
            h.Add(g.enabled());
            g.Visit(v);
            h.Add(g.tint);
            if (const RectTransform* rt = g.rectTransform()) h.Add(rt->rect());
            h.Add(g.transform()->WorldMatrix());
            break;
        }
        case Look::Mask:
        case Look::Setting:
        case Look::Effect:
            // Canvas, CanvasGroup, Mask, RectMask2D and Shadow/Outline are all behaviours.
            h.Add(static_cast<Behaviour&>(c).enabled());
            c.Visit(v);
            // A mask without a graphic of its own still clips to its rect.
            if (const auto* rt = dynamic_cast<const RectTransform*>(c.transform());
                rt != nullptr && look == Look::Mask) {
                h.Add(rt->rect());
                h.Add(rt->WorldMatrix());
            }
            break;
        case Look::Mesh:
            AddMesh(h, static_cast<MeshRenderer&>(c), cam);
            break;
        case Look::Particles: {
            const auto& ps = static_cast<ParticleSystem&>(c);
            h.Add(static_cast<std::int64_t>(ps.Particles().size()));
            for (const ParticleSystem::Particle& p : ps.Particles()) h.Add(p.position), h.Add(p.size), h.Add(p.color);
            break;
        }
        case Look::None:
            break;
    }
}

void AddTree(Hasher& h, GameObject* go, const Camera* cam) {
    if (!go->activeSelf()) return;
    for (const auto& c : go->Components()) AddComponent(h, *c, cam);
    Transform* t = go->transform();
    h.Add(t->childCount());
    for (int i = 0; i < t->childCount(); ++i) AddTree(h, t->GetChild(i)->gameObject(), cam);
}

}  // namespace

std::uint64_t Redraw::Fingerprint() {
    Redraws().seenOffsets.clear();
    // Layout first, as the renderer does, so the rects hashed are the ones it would draw.
    Canvas::ForceUpdateCanvases();
    Hasher h;
    h.Add(Screen::width);
    h.Add(Screen::height);
    const Camera* cam = Camera::main();
    h.Add(static_cast<const void*>(cam));
    if (cam != nullptr) {
        h.Add(cam->backgroundColor);
        h.Add(cam->ViewMatrix());
        h.Add(cam->ProjectionMatrix());
    }
    for (GameObject* root : World::Get().Roots()) AddTree(h, root, cam);
    return h.value();
}

void Redraw::Request() {
    Redraws().requested = true;
}

bool Redraw::IsNeeded() {
    RedrawState& s = Redraws();
    s.current = Fingerprint();
    s.known = true;
    return s.requested || s.current != s.shown;
}

void Redraw::MarkDrawn() {
    RedrawState& s = Redraws();
    // The picture shows every scroll where it is now: the look on screen is taken again from there.
    if (!s.known) (void)Fingerprint();
    s.drawnOffsets = s.seenOffsets;
    s.shown = Fingerprint();
    s.known = false;
    s.requested = false;
    ++s.presented;
}

void Redraw::MarkSkipped() {
    Redraws().known = false;
    ++Redraws().skipped;
}

void Redraw::Reset() {
    ResetRedraw();
}

std::int64_t Redraw::presented() {
    return Redraws().presented;
}

std::int64_t Redraw::skipped() {
    return Redraws().skipped;
}

}  // namespace engine

REGISTER_PROCESS_STATE("Redraw", engine::ResetStage::Services, &engine::ResetRedraw);
