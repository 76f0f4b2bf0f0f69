#!/usr/bin/env python3
"""Writes the economy guide's template (UIGuide_Rs) into assets/Resources/UIPrefabs/. Run after changing the
layout here; the JSON file is checked in."""
from make_startup_panels import NAVY, at, full, image, loc, node, panel_root, rect, sliced, text, write

DARK = "#050a1ed0"
FAR = 6000  # canvas units the dark pieces reach past the frame: beyond any screen


def dark(name, anchor_min, anchor_max, pivot, size):
    """One of the four dark pieces around the frame. They catch taps, so nothing but the highlighted control
    (lifted above them) can be pressed while a step is shown."""
    return node(name, {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                       "anchoredPosition": [0, 0], "sizeDelta": list(size)}, [image("", DARK, True)])


def guide():
    p = "UIGuide_Rs"
    # The frame's own image is clear: it only takes taps when the target has no button of its own.
    mask = node("mask", rect((0, 0), (300, 160)), [
        image("", "#ffffff00"),
        {"type": "Button", "targetGraphic": ".", "transition": 0, "onClick": []},
    ], [
        dark("darkTop", (0, 1), (1, 1), (0.5, 0), (2 * FAR, FAR)),
        dark("darkBottom", (0, 0), (1, 0), (0.5, 1), (2 * FAR, FAR)),
        dark("darkLeft", (0, 0), (0, 1), (1, 0.5), (FAR, 0)),
        dark("darkRight", (1, 0), (1, 1), (0, 0.5), (FAR, 0)),
        node("glow", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [36, 36]},
             [sliced("Sprites/guide_frame", 46)]),
    ])
    # The fingertip sits on the hand node's origin, which is put on the target's middle.
    hand = node("hand", rect((0, 0), (0, 0)), [], [
        node("img", rect((0, 0), (150, 180), pivot=(0.27, 0.9)), [image("Sprites/guide_tap_hand")])])
    # At most 160 high: the tip's centre is 80 from the frame, so a taller box would cover the frame's edge.
    tip = node("tipNode", rect((0, 0), (860, 150)), [sliced("Sprites/guide_tip", 48)], [
        node("Text", rect((0, 2), (790, 120)),
             [text("", 46, NAVY, font="Font/Normal", resizeTextMinSize=28), loc("")])])
    fields = {"mask": at("mask"), "content": at("content"), "tipNode": at("tipNode"), "tipText": at("Text"), "hand": at("hand"),
              "showDelay": 0.7}
    # Above every other panel of the Tip layer, so the lifted control is never covered; the hand over the tip.
    return panel_root(p, 24, 3, fields, [mask, node("content", full()), tip, hand], sibling=9)


def main():
    write(guide())


if __name__ == "__main__":
    main()
