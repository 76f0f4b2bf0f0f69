#pragma once
// A small UI scene for engine UI tests: a 1080×1920 screen, one canvas (scale 1, so canvas world space is
// screen pixels with the canvas centre at 540, 960), a scripted pointer and a frame helper.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/null/ScriptedInputSource.h"

namespace uitest {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        auto src = std::make_unique<platform::ScriptedInputSource>();
        input = src.get();
        engine::Input::SetSource(std::move(src));
        engine::EventSystem::Install();
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::GameObject* go = engine::GameObject::Create(name, nullptr, true);
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        return go;
    }

    // A rect centred at `centre` (canvas units from the canvas centre) of `size`, with an Image.
    engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                                engine::Vec2 size, bool withImage = true) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform(), true);
        auto* rt = go->rectTransform();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        if (withImage) go->AddComponent<engine::Image>();
        return go;
    }

    static engine::Vec2 Screen(engine::Vec2 fromCentre) { return {540.0f + fromCentre.x, 960.0f + fromCentre.y}; }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::World::Get().Tick(1.0f / 60.0f);
    }
    void RunQueued() {
        while (input->PendingFrames() > 0) Frame();
    }

    platform::ScriptedInputSource* input = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
