#pragma once
// The level file's record: one list of entries under "arrToolData".

#include <utility>
#include <vector>

#include "engine/FieldVisitor.h"

template <class T>
class Serialization {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> target) : arrToolData(std::move(target)) {}

    [[nodiscard]] std::vector<T> ToList() const { return arrToolData; }

    void Visit(engine::FieldVisitor& v) { engine::VisitList(v, "arrToolData", arrToolData); }

    std::vector<T> arrToolData;
};
