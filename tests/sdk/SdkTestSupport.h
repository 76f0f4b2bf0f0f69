#pragma once
// Starts and ends each SDK test from the start state of the whole process (see engine::ProcessState).

#include "engine/ProcessState.h"
#include "sdk/SdkRecord.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "sdk/utils/Loom.h"
#include "sdk/utils/SdkTime.h"

#include <gtest/gtest.h>

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }

    // one frame of the main loop as far as the SDK layer is concerned
    void Frame(double seconds = 1.0 / 60.0) {
        now_ += seconds;
        sdk::utils::Loom::Instance().Update(now_);
    }

    double now_ = 0.0;
};
