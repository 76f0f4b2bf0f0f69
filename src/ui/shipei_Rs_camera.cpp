/*
 * Widens the main camera's field of view when the component wakes, by a factor worked out from the
 * screen's shape.
 */
#include "ui/shipei_Rs_camera.h"

#include "engine/Camera.h"
#include "engine/Screen.h"

float shipei_Rs::FieldOfViewFactor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return 1.0f;
    // 64-bit products: a 4K screen times 1334 still fits.
    const long long w = screenWidth, h = screenHeight;
    // At 1080x2400, 1440720 < 1800000, so x = 1800000 / 1080 = 1666 and the factor is about 1.249.
    const long long x = w * 1334 < h * 750 ? (h * 750) / w : 1334;
    return static_cast<float>(x) / 1334.0f;
}

void shipei_Rs::Fit(engine::Camera* camera, int screenWidth, int screenHeight) const {
    // Multiplies in place, so a second call on the same camera widens it again.
    if (camera != nullptr) camera->fieldOfView *= FieldOfViewFactor(screenWidth, screenHeight);
}

void shipei_Rs::Awake() {
    Fit(engine::Camera::main(), engine::Screen::width, engine::Screen::height);
}
