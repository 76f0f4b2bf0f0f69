#include "core/OrderData.h"

#include "engine/Debug.h"

#include <string>

void OrderData::Visit(engine::FieldVisitor& v) {
    v.Field("startTime", startTime);
    int raw = static_cast<int>(state);
    v.Field("state", raw);
    if (v.IsReading()) {
        if (raw >= static_cast<int>(OrderEnum::red) && raw <= static_cast<int>(OrderEnum::gray)) {
            state = static_cast<OrderEnum>(raw);
        } else {
            // Every screen that lists orders picks a row by state, so an unknown one must not get through.
            engine::Debug::LogWarning("SAVE: order state " + std::to_string(raw) + " is unknown, kept red");
        }
    }
    v.Field("hasAdCount", hasAdCount);
    v.Field("queueRat", queueRat);
    v.Field("isLevel", isLevel);
    v.Field("hasTime", hasTime);
    v.Field("queueLow", queueLow);
}
