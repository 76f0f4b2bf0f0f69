#pragma once
// Shared fixture of the tween tests: a clean world, clock and tween pool per test, and frame stepping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    // 0.25 s is exact in binary, so frame counts in these tests carry no rounding doubt.
    static void Frame(float seconds = 0.25f) { engine::World::Get().Tick(seconds); }
    static void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    std::vector<std::string> trace;
    auto Note(std::string what) {
        return [this, what = std::move(what)] { trace.push_back(what); };
    }
};
