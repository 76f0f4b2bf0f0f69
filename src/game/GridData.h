#pragma once
// One open cell of a level file: its column, row and kind (id 1 = the ball's starting cell, anything else floor).

#include "engine/FieldVisitor.h"

class GridData {
public:
    int id = 0;  // 1 = start cell; any other value = plain floor
    int x = 0;   // column, 0 <= x < grid width
    int y = 0;   // row, 0 <= y < grid height, grows upwards on screen

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("x", x);
        v.Field("y", y);
    }
};
