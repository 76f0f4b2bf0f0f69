/*
 * Picks one of two layouts from the screen's shape and writes it into the canvas scalers, cameras
 * and backdrop that Fit finds by path. Awake runs Fit with the current screen; the sizes it stores
 * in the static fields are what SiPeiUiNode later works from.
 */
#include "ui/ShiPei1_Rs.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace {

engine::GameObject* FindFitNode(engine::Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    if (engine::Transform* t = from->Find(path)) return t->gameObject();
    return engine::GameObject::Find(path);
}

}  // namespace

void ShiPei1_Rs::Awake() {
    Fit(engine::Screen::width, engine::Screen::height);
}

void ShiPei1_Rs::Fit(int screenWidth, int screenHeight) {
    // A reference that is already set is kept; only empty ones are filled from the paths.
    if (engine::GameObject* go = FindFitNode(transform(), camera1Path_); go != nullptr && !camera1)
        camera1 = go->GetComponent<engine::Camera>();
    if (engine::GameObject* go = FindFitNode(transform(), camera2Path_); go != nullptr && !camera2)
        camera2 = go->transform();
    if (engine::GameObject* go = FindFitNode(transform(), bottomBgPath_); go != nullptr && !bottomBg)
        bottomBg = go->transform();
    if (engine::GameObject* go = FindFitNode(transform(), canvasBgPath_); go != nullptr && !canvasBg)
        canvasBg = go->GetComponent<engine::CanvasScaler>();

    device_width = static_cast<float>(screenWidth);
    device_height = static_cast<float>(screenHeight);
    // Without a height there is no ratio to work out, so nothing is adjusted.
    if (device_height <= 0.0f) return;
    const float s = standard_width / standard_height;
    const float d = device_width / device_height;
    auto* own = GetComponent<engine::CanvasScaler>();
    engine::CanvasScaler* bg = canvasBg.Get();
    // The standard ratio is about 0.615. A 1080x1920 screen gives 0.5625, and 0.615 / 0.5625 is
    // about 1.09, so it matches height; 1080x2340 gives 0.4615 and 1.33, the tall layout.
    if (d >= s || s / d < 1.1f) {
        if (own != nullptr) own->matchWidthOrHeight = 1.0f;
        if (bg != nullptr) bg->matchWidthOrHeight = 1.0f;
        return;
    }
    if (own != nullptr) own->matchWidthOrHeight = kTallMatch;
    if (bg != nullptr) bg->matchWidthOrHeight = kTallMatch;
    if (engine::Transform* c2 = camera2.Get()) c2->localPosition.z = kTallCamera2Z;
    if (engine::Camera* c1 = camera1.Get()) c1->orthographicSize = kTallCamera1Size;
    if (engine::Transform* b = bottomBg.Get()) {
        engine::Vec3 p = b->position();
        p.y = kTallBottomY;
        b->SetPosition(p);
    }
}

void ShiPei1_Rs::SiPeiUiNode(engine::Transform* node) const {
    if (node == nullptr) return;
    // At twice the standard height the factor is -0.05 × 1 + 1 = 0.95, so y 100 becomes 95. The
    // product is written back, so a second call scales again.
    node->localPosition.y *= offsetRate * std::max(0.0f, device_height / standard_height - 1.0f) + 1.0f;
}

void ShiPei1_Rs::Visit(engine::FieldVisitor& v) {
    v.Field("camera1", camera1Path_);
    v.Field("camera2", camera2Path_);
    v.Field("bottomBg", bottomBgPath_);
    v.Field("canvasBg", canvasBgPath_);
}
