#pragma once
// Puts every process-wide piece of the SDK layer back to its start state around each test.

#include "sdk/SdkRecord.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/TestMgr.h"
#include "sdk/bridge/proxy/DefaultProxy.h"
#include "sdk/utils/Loom.h"
#include "sdk/utils/SdkTime.h"

#include <gtest/gtest.h>

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        sdk::bridge::Mgr::Instance().Reset();
        sdk::bridge::TestMgr::Instance().Reset();
        sdk::utils::Loom::Instance().Clear();
        sdk::utils::SdkTime::SetSource(nullptr);
        sdk::bridge::proxy::DefaultProxy::SetTestJson("");
        sdk::bridge::proxy::DefaultProxy::SetUrlOpener(nullptr);
        sdk::SdkRecord::Instance().Clear();
    }

    // one frame of the main loop as far as the SDK layer is concerned
    void Frame(double seconds = 1.0 / 60.0) {
        now_ += seconds;
        sdk::utils::Loom::Instance().Update(now_);
    }

    double now_ = 0.0;
};
