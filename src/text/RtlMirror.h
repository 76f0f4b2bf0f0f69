#pragma once
// Right-to-left layout for a node of a panel, applied once when it wakes in Arabic: `mirrorChildren` puts each
// direct child at its mirrored place (position, anchors and pivot across the node's middle) and swaps its labels'
// left and right alignments, so a row reads from the right as a whole; `flip` turns the node's own art over, for
// arrows that point the way of reading. Digits, the maze and everything not marked stay as they are. A localized
// label in a mirrored row leaves its alignment to the row. Relies on Awake (children wake first).

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

class RtlMirror final : public engine::Behaviour {
public:
    bool mirrorChildren = false;  // = false
    bool flip = false;            // = false

    [[nodiscard]] static bool IsRightToLeft();  // the current language reads from the right
    // Whether the node sits in a row that mirrors its children (its parent has mirrorChildren).
    [[nodiscard]] static bool IsInMirroredRow(const engine::GameObject& node);

    void Awake() override;
    std::string_view TypeName() const override { return "RtlMirror"; }
    void Visit(engine::FieldVisitor& v) override;

    // Set once applied, and copied with the node: a copy of a mirrored row (the pages and rows panels build from a
    // model) is already mirrored and must not turn back.
    bool isMirrored = false;  // = false
};
