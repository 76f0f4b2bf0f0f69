#pragma once
// Shared set-up for the economy rule tests: a memory-only preference store, a fake clock, a small table set, a
// bound player record and scripted random draws (each test queues the exact values the rules will draw).

#include "core/LocalManage_Rs.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessState.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Six games (priorities 3,1,2,6,5,4), skins for games 1-4, two weight bands, three production rows, a queue.
inline constexpr const char* kEconomyTables = R"({
  "SkinExchange": {
    "1": {"id": 1, "priority": 3, "duiRat": 1200}, "2": {"id": 2, "priority": 1, "duiRat": 800},
    "3": {"id": 3, "priority": 2, "duiRat": 500},  "4": {"id": 4, "priority": 6},
    "5": {"id": 5, "priority": 5},                 "6": {"id": 6, "priority": 4}},
  "SkinExchangeChild": {
    "a1": {"title": "a1", "type": 1, "grade": "S"}, "a2": {"title": "a2", "type": 1, "grade": "A"},
    "a3": {"title": "a3", "type": 1, "grade": "B"}, "b1": {"title": "b1", "type": 2, "grade": "S"},
    "b2": {"title": "b2", "type": 2, "grade": "B"}, "c1": {"title": "c1", "type": 3, "grade": "A"},
    "d1": {"title": "d1", "type": 4, "grade": "Z"}},
  "SkinWeight": {
    "0,0.6": {"arr_int": [5, 3, 1], "arr2_int": [2, 2], "arr3_int": [1, 0, 7]},
    "0.999,1": {"arr_int": [0, 0, 1], "arr2_int": [1, 1], "arr3_int": [1]}},
  "SkinProductionWeight": {
    "S": {"grade": "S", "arrRang": "0,50,90", "arr_string": ["1,1,1", "0,1,1"], "arrProduce": "4,0.5,0.45"},
    "A": {"grade": "A", "arrRang": "0", "arr_string": ["1,1,1"], "arrProduce": "2"},
    "B": {"grade": "B", "arrRang": "0,10,20", "arr_string": ["1"], "arrProduce": "1"}},
  "queue": {"0": {"day": 0, "queue1": 10000}, "1": {"day": 1, "queue1": 8000}}
})";

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        clock_.SetIso("2026-12-23T09:00:00");
        engine::Clock::Set(&clock_);
        LoadTables(kEconomyTables);
        local_ = std::make_unique<LocalManage_Rs>();
        WZManage_Rs::Bind(local_.get());
        WZManage_Rs::hooks.RangeInt = [this](int a, int b) {
            intCalls.emplace_back(a, b);
            if (ints.empty()) return a;
            const int r = ints.front();
            ints.pop_front();
            return r;
        };
        WZManage_Rs::hooks.RangeFloat = [this](float a, float b) {
            floatCalls.emplace_back(a, b);
            if (floats.empty()) return a;
            const float r = floats.front();
            floats.pop_front();
            return r;
        };
    }

    void TearDown() override { engine::ProcessState::ResetAll(); }

    static void LoadTables(const char* json) {
        bool valid = false;
        MyUIJson::config = MyUIJson::Parse(json, "myUISJson.json", &valid);
        MyUIJson::isLoaded = valid;
        WZManage_Rs::Init();
    }

    // The names of the events committed since the last call.
    std::vector<std::string> TakeEventNames() {
        std::vector<std::string> names;
        const auto& sent = WZManage_Rs::SentEvents();
        for (std::size_t i = seenEvents_; i < sent.size(); ++i) names.push_back(sent[i].name);
        seenEvents_ = sent.size();
        return names;
    }

    GameData& data() { return local_->gameData; }

    engine::FakeClock clock_;
    std::unique_ptr<LocalManage_Rs> local_;
    std::deque<int> ints;      // values RangeInt returns, in order; empty -> the lower bound
    std::deque<float> floats;  // values RangeFloat returns, in order; empty -> the lower bound
    std::vector<std::pair<int, int>> intCalls;
    std::vector<std::pair<float, float>> floatCalls;

private:
    std::size_t seenEvents_ = 0;
};
