#pragma once
// Whether the window needs a new picture. After each tick the loop asks IsNeeded and draws only when the scene
// looks different from the frame on screen, or something asked for a frame; a still screen costs a tick and no
// drawing. The look is a fingerprint of what the renderer reads, in drawing order: the screen size, the main
// camera, every active mesh renderer (with its material), particle and canvas graphic with its world place,
// rect, fields, tint and the canvas groups, masks and layout above it. A scrolling texture is taken where it was
// last drawn until it has moved a whole screen pixel from there, so a slow background drift redraws a few times
// a second, not every frame.
//   Request()        the next frame is drawn whatever the look (input, a resized or uncovered window)
//   IsNeeded()       the look differs from the last frame drawn, or a request is pending; runs canvas layout
//   MarkDrawn()      the frame was drawn and shown: its look is on screen now, requests are cleared
//   MarkSkipped()    the frame was not drawn
//   Reset()          nothing is on screen yet (a new window or run); counters back to zero
//   presented() / skipped()   frames drawn / left undrawn since Reset
//   Fingerprint()    the look now, as one number (equal looks give equal numbers)

#include <cstdint>

namespace engine {

class Redraw {
public:
    // the loop
    static void Request();
    [[nodiscard]] static bool IsNeeded();
    static void MarkDrawn();
    static void MarkSkipped();
    static void Reset();

    // counters and the look
    [[nodiscard]] static std::int64_t presented();
    [[nodiscard]] static std::int64_t skipped();
    [[nodiscard]] static std::uint64_t Fingerprint();
};

}  // namespace engine
