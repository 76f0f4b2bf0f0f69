#pragma once
// A redeem order and its state. Saved inside the player record under its field names; the state as its integer.

#include "engine/FieldVisitor.h"

enum class OrderEnum { red = 0, yellow = 1, green = 2, gray = 3 };

struct OrderData {
    double startTime = 0.0;  // OLE Automation date: placed (red), turned yellow/green; 0 when gray
    OrderEnum state = OrderEnum::red;
    int hasAdCount = 0;     // red: advert count when placed; yellow: speed-ups since the daily reset
    float queueRat = 0.0f;  // green: queue scale factor drawn when it turned green
    bool isLevel = false;   // paid with levels instead of diamonds
    // seconds of play since the last state change. Summed in double: a float gaining 1/60 s near 86400 loses
    // so much to rounding that 24 hours of play would take about 25.6.
    double hasTime = 0.0;
    // green: the lowest queue position shown so far, -1 before the first. A clock set back must not send the
    // player back up the queue, so what is shown never rises above it.
    int queueLow = -1;

    void Visit(engine::FieldVisitor& v);  // a stored state outside 0..3 keeps red (logged)
};
