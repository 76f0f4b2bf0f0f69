/*
 * Finds the main camera and converts points between world and screen pixels. The view matrix comes
 * from the transform, the projection from the lens fields and the screen size; both point
 * conversions multiply the two, view first. Matrices are rebuilt on each call, so a moved camera
 * or resized screen takes effect at once.
 */
#include "engine/Camera.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {
namespace {

glm::mat4 CameraToGlm(const Mat4& m) {
    return glm::make_mat4(m.data());
}
// Copies the 16 floats in glm's own column-major order; CameraToGlm reads them back the same way,
// so nothing is transposed.
Mat4 CameraFromGlm(const glm::mat4& m) {
    Mat4 out{};
    const float* p = glm::value_ptr(m);
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = p[i];
    return out;
}

// Depth first, parent before children. An inactive object hides its whole subtree, while a tagged
// object without an enabled camera does not stop the search below it.
Camera* FindMain(GameObject* go) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->tag == "MainCamera")
        if (auto* c = go->GetComponent<Camera>(); c != nullptr && c->enabled) return c;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        if (Camera* c = FindMain(go->transform()->GetChild(i)->gameObject())) return c;
    return nullptr;
}

}  // namespace

// Walks the object tree on each call and returns nullptr when nothing matches, so callers must
// check.
Camera* Camera::main() {
    for (GameObject* root : World::Get().Roots())
        if (Camera* c = FindMain(root)) return c;
    return nullptr;
}

float Camera::aspect() const {
    // The fixed portrait ratio avoids a division by zero while the screen has no height.
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 9.0f / 16.0f;
}

Mat4 Camera::ViewMatrix() const {
    // The camera looks down its local +Z, with +Y up, like the editor convention.
    const Transform* t = transform();
    const Vec3 p = t->position();
    const Quat r = t->rotation();
    const Vec3 f = r.Rotate({0, 0, 1});
    const Vec3 u = r.Rotate({0, 1, 0});
    glm::mat4 view =
        glm::lookAtLH(glm::vec3(p.x, p.y, p.z), glm::vec3(p.x + f.x, p.y + f.y, p.z + f.z), glm::vec3(u.x, u.y, u.z));
    return CameraFromGlm(view);
}

Mat4 Camera::ProjectionMatrix() const {
    const float a = aspect();
    // orthographicSize is half the height: size 5 at aspect 0.5625 spans 5 up and down but 2.8125
    // to each side. The NO variants map depth to -1..1, which ScreenToWorldPoint relies on.
    glm::mat4 proj = orthographic ? glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                                    orthographicSize, nearClipPlane, farClipPlane)
                                  : glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
    return CameraFromGlm(proj);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const glm::vec4 clip =
        CameraToGlm(ProjectionMatrix()) * CameraToGlm(ViewMatrix()) * glm::vec4(world.x, world.y, world.z, 1);
    // In perspective, w is the depth along the view direction: 0 on the camera's own plane, where
    // the division has no result, and negative behind it.
    if (clip.w == 0.0f) return {};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height), clip.w};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const glm::mat4 inv = glm::inverse(CameraToGlm(ProjectionMatrix()) * CameraToGlm(ViewMatrix()));
    // Maps pixels to -1..1: on a 1080 wide screen x = 540 gives 0 and x = 0 gives -1. The max
    // guards against a zero-sized screen.
    const float nx = screen.x / static_cast<float>(std::max(1, Screen::width)) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(std::max(1, Screen::height)) * 2.0f - 1.0f;
    // Depth -1 and 1 are the near and far planes; the two unprojected points give the direction of
    // the pixel's ray.
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1, 1), farP = inv * glm::vec4(nx, ny, 1, 1);
    // The inverse leaves a homogeneous point, so it must be divided by w before the two can be
    // subtracted.
    nearP /= nearP.w;
    farP /= farP.w;
    const glm::vec3 dir = glm::normalize(glm::vec3(farP - nearP));
    const Vec3 cam = transform()->position();
    const glm::vec3 at = glm::vec3(cam.x, cam.y, cam.z) + dir * screen.z;
    return {at.x, at.y, at.z};
}

void Camera::Visit(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
    v.Field("clearColor", clearColor);
    v.Field("depth", depth);
    v.Field("enabled", enabled);
}

}  // namespace engine
