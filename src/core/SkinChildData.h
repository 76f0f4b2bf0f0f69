#pragma once
// The pieces collected for one skin. Saved inside the player record under its field names.

#include "engine/FieldVisitor.h"

struct SkinChildData {
    float count = 0.0f;      // pieces collected; only grows
    double startTime = 0.0;  // OLE Automation date of the last advert that added pieces; 0 before the first
    int hasAdCount = 0;      // adverts that added pieces since the last daily reset

    void Visit(engine::FieldVisitor& v);
};
