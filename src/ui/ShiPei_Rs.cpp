/*
 * Enlarges the view of two cameras and spreads listed objects as the screen gets taller. Start
 * hands the screen size to Fit, which binds nodes from the paths read by Visit, derives one offset
 * from height over width, and uses it first for the camera sizes and then for the objects' local
 * y.
 */
#include "ui/ShiPei_Rs.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"

namespace {

constexpr float kStandardRatio = 1.6267606f;  // 1386 / 852
constexpr float kSizePerRatio = 4.0848708f;
constexpr float kBaseSize = 9.3f;

engine::Transform* FindNode(engine::Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    if (engine::Transform* t = from->Find(path)) return t;
    engine::GameObject* go = engine::GameObject::Find(path);
    return go != nullptr ? go->transform() : nullptr;
}

}  // namespace

// Ratio 2.0 gives (2.0 - 1.62676) x 4.08487 = 1.525, which CameraSizeFor turns into 10.825. Ratios
// up to the standard give 0.
float ShiPei_Rs::OffsetSizeFor(float ratio) {
    return std::max(0.0f, (ratio - kStandardRatio) * kSizePerRatio);
}

float ShiPei_Rs::CameraSizeFor(float ratio) {
    return std::max(kBaseSize, OffsetSizeFor(ratio) + kBaseSize);
}

void ShiPei_Rs::Start() {
    Fit(engine::Screen::width, engine::Screen::height);
}

void ShiPei_Rs::Fit(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    auto bind = [this](engine::Ref<engine::Camera>& cam, const std::string& path) {
        if (cam) return;
        if (engine::Transform* t = FindNode(transform(), path)) cam = t->gameObject()->GetComponent<engine::Camera>();
    };
    bind(Camera, cameraPath_);
    bind(Camera2, camera2Path_);
    // Filled only while empty; a path that finds nothing is skipped.
    if (arrSiPeinode.empty())
        for (const std::string& path : nodePaths_)
            if (engine::Transform* t = FindNode(transform(), path)) arrSiPeinode.emplace_back(t);

    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    offsetSize = OffsetSizeFor(r);
    const float size = CameraSizeFor(r);
    if (engine::Camera* c = Camera.Get()) c->orthographicSize = size;
    if (engine::Camera* c = Camera2.Get()) c->orthographicSize = size;
    // A zero offsetRate has to leave here because the loop divides by it.
    if (static_cast<double>(r) <= kStretchRatio || offsetRate == 0.0f) return;
    // Scales the current y in place, so another Fit would stretch it again. Offset 1.525 with
    // offsetRate 10 gives a factor of 1.1525.
    for (const auto& ref : arrSiPeinode)
        if (engine::Transform* t = ref.Get()) t->localPosition.y *= offsetSize / offsetRate + 1.0f;
}

void ShiPei_Rs::Visit(engine::FieldVisitor& v) {
    v.Field("Camera", cameraPath_);
    v.Field("Camera2", camera2Path_);
    v.Field("arrSiPeinode", nodePaths_);
    v.Field("offsetRate", offsetRate);
}
