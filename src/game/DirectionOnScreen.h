#pragma once
// A swipe direction as something drawn points it: the turn of an image drawn pointing right, and a unit step on
// screen (y grows upwards). The hint arrow and the guide's swipe hand both aim by these.

#include "engine/Math.h"
#include "game/LevelSolver.h"

[[nodiscard]] constexpr float DegreesOnScreen(maze::Direction dir) {
    switch (dir) {
        case maze::Direction::Right:
            return 0.0f;
        case maze::Direction::Up:
            return 90.0f;
        case maze::Direction::Left:
            return 180.0f;
        case maze::Direction::Down:
            return 270.0f;
    }
    return 0.0f;
}

[[nodiscard]] inline engine::Vec2 UnitOnScreen(maze::Direction dir) {
    switch (dir) {
        case maze::Direction::Right:
            return {1.0f, 0.0f};
        case maze::Direction::Up:
            return {0.0f, 1.0f};
        case maze::Direction::Left:
            return {-1.0f, 0.0f};
        case maze::Direction::Down:
            return {0.0f, -1.0f};
    }
    return {};
}
