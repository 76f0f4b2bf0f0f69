#!/usr/bin/env python3
"""Writes the tester's menu (TestUi_Rs) into the game scene, assets/Resources/Prefab/GameScene.json, as the last
child of the UI root so it draws over every panel layer. It is no managed panel: the scene owns it and the
behaviour hides it unless the debug configuration asks for it. Run after changing the layout here; the scene file
is checked in, and every other node of it is written back unchanged."""
import json

from content_out import output, source
from make_startup_panels import NAVY, at, full, image, label, node, outline, rect, resolve_nodes, sliced, text

SCENE = ("assets", "Resources", "Prefab", "GameScene.json")
MENU = "TestUi_Rs"
# Bindings in a scene resolve from the scene's root, so the fixed buttons name the menu's node.
TARGET = "UIRoot/" + MENU
GOLD = "#ffd45c"
CARD_TEXT = "#dfe6ff"


def menu_button(name, r, sprite, children, border=48, color="#ffffff"):
    """A button whose press goes to the menu (animated and guarded, as every panel button)."""
    img = sliced("Sprites/" + sprite, border, color)
    img["raycastTarget"] = True
    return node(name, r, [img, {"type": "Button", "targetGraphic": ".",
                                "onClick": [{"target": TARGET, "component": MENU, "method": "OnClick",
                                             "object": "."}]}], children)


def plain_text(name, value, size, r, color="#ffffff", align=4):
    return node(name, r, [text(value, size, color, align, resizeTextMinSize=20), outline()])


def number_input(name, r):
    return node(name, r, [dict(sliced("Sprites/test_row", 30, "#ffffff"), raycastTarget=True),
                          {"type": "InputField", "contentType": 2, "characterLimit": 16, "textComponent": "Text",
                           "placeholder": "Hint"}], [
        node("Text", rect((0, 0), (r["sizeDelta"][0] - 24, r["sizeDelta"][1] - 10)),
             [text("", 38, "#ffffff", 4, resizeTextMinSize=20)]),
        node("Hint", rect((0, 0), (r["sizeDelta"][0] - 24, r["sizeDelta"][1] - 10)),
             [text("0", 38, "#ffffff66", 4)]),
    ])


def row_model():
    """Child 0 of the row holder: the menu copies it once per command. The row's first child is the command
    button (renamed after the command), the caption is the row's label, the input holds the number."""
    # No template binding on the button: a copy would resolve it from itself, so the menu wires each row.
    btn = node("Btn", rect((-78, -18), (300, 96)), [
        dict(sliced("Sprites/btn_cyan", 44), raycastTarget=True), {"type": "Button", "targetGraphic": "."}], [
        plain_text("Text", "", 34, rect((0, 4), (270, 76)))])
    return node("Row", rect((0, 0), (470, 150)), [sliced("Sprites/agree_card", 40, "#2f3d7acc")], [
        btn,
        node("Label", rect((0, 50), (440, 40)), [text("", 26, CARD_TEXT, 3, font="Font/Normal")]),
        number_input("Input", rect((150, -18), (140, 96))),
    ])


def language_row():
    """The language label, the drop-down of codes (its list is filled by the menu) and the next-code button."""
    item = node("Item", rect((0, 0), (150, 76)), [
        dict(sliced("Sprites/btn_gray", 36), raycastTarget=True), {"type": "Button", "targetGraphic": "."}], [
        plain_text("Text", "", 34, rect((0, 2), (130, 60)))])
    listing = node("Template", rect((0, -330), (520, 480)), [
        dict(sliced("Sprites/popup_card", 60, "#1c2550"), raycastTarget=True),
        {"type": "GridLayoutGroup", "cellSize": [150, 76], "spacing": [12, 12], "constraint": 1,
         "constraintCount": 3, "padding": {"left": 20, "right": 20, "top": 22, "bottom": 20}}], [item],
        active=False)
    drop = node("chooseLanguage", rect((20, 0), (220, 90)), [
        dict(sliced("Sprites/test_row", 30), raycastTarget=True),
        {"type": "Dropdown", "captionText": "Label", "template": "Template", "targetGraphic": ".",
         "onValueChanged": [{"target": TARGET, "component": MENU, "method": "TexLanguage", "dynamic": True}]}], [
        plain_text("Label", "en", 40, rect((-20, 2), (150, 70))),
        node("Arrow", rect((80, 0), (40, 40)), [text("v", 34, GOLD)]),
        listing,
    ])
    return node("languageRow", rect((0, 560), (940, 110)), [], [
        label("Caption", "LANGUAGE", 36, rect((-360, 0), (220, 80)), CARD_TEXT, align=5),
        drop,
        menu_button("btnLanguage", rect((280, 0), (260, 90)), "btn_green", [
            label("Text", "NEXT", 36, rect((0, 4), (230, 70)), shadow=True)], border=44),
    ])


def menu():
    # Along the top edge, above the game screen's own row of round buttons.
    strip = node("strip", rect((20, -52), (560, 80), anchor=(0, 1), pivot=(0, 0.5)), [], [
        menu_button("btnTest", rect((90, 0), (170, 76), anchor=(0, 0.5)), "btn_gold", [
            label("Text", "TEST", 34, rect((0, 4), (150, 60)), shadow=True)], border=38),
        node("language", rect((320, 0), (250, 60), anchor=(0, 0.5)), [sliced("Sprites/caption_pill", 30, "#0a1030cc")], [
            plain_text("Text", "multi-en", 32, rect((0, 2), (230, 52)))]),
    ])
    grid = node("parent", rect((0, -90), (960, 1146)), [
        {"type": "GridLayoutGroup", "cellSize": [470, 150], "spacing": [20, 16], "constraint": 1,
         "constraintCount": 2}], [row_model()])
    content = node("content", rect((0, 40), (1010, 1480)), [
        dict(sliced("Sprites/popup_card", 90, "#26306a"), raycastTarget=True)], [
        label("title", "TEST MENU", 52, rect((0, 680), (600, 90)), GOLD, shadow=True),
        menu_button("close", rect((440, 680), (110, 110)), "btn_close", [], border=0),
        grid,
        language_row(),
        # Where the keys' choice is: the menu moves this frame onto the selected control.
        node("focus", rect((0, 0), (100, 100)), [sliced("Sprites/card_frame", 40, GOLD)], active=False),
    ], active=False)
    mask = node("mask", full(), [image("", "#050a1ea0", True)])
    body = node("body", full(), [], [mask, content])
    fields = {"parent": at("parent"), "content": at("body"), "language": at("language/Text"),
              "chooseLanguage": at("chooseLanguage"), "focus": at("focus")}
    comp = {"type": MENU}
    comp.update(fields)
    # The body (mask and card) opens and closes as one; the strip stays so the menu can be reopened.
    body["active"] = False
    content.pop("active")
    return {"name": MENU, "layer": 5, "rect": full(), "components": [comp], "children": [body, strip]}


def main():
    with open(source(*SCENE), encoding="utf-8") as f:
        scene = json.load(f)
    ui_root = next(c for c in scene["children"] if c["name"] == "UIRoot")
    kids = [c for c in ui_root["children"] if c["name"] != MENU]
    ui_root["children"] = kids + [resolve_nodes(menu())]
    with open(output(*SCENE), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
