#!/usr/bin/env python3
"""Writes the daily level's card (UIDaily_Rs) into assets/Resources/UIPrefabs/. Run after changing the layout
here; the JSON file is checked in."""
from make_startup_panels import NAVY, at, close_button, image, label, node, pill, popup, rect, rtl_row, text, write

GOLD = "#ffb21e"


def stat(name, key, x, y):
    """A small caption over a big number; the number's node is what the panel fills."""
    return node(name + "Box", rect((x, y), (360, 150)), [], [
        label("caption", key, 34, rect((0, 40), (340, 56)), "#7a84a8", font="Font/Normal"),
        node(name, rect((0, -24), (340, 84)), [text("-", 64, NAVY, 4)]),
    ])


def daily():
    p = "UIDaily_Rs"
    body = [
        node("calendar", rect((0, 380), (150, 150)), [image("Sprites/icon_calendar", preserveAspect=True)]),
        node("dateText", rect((0, 270), (640, 90)), [text("2027-01-01", 60, NAVY, 4)]),
        # The numbers read from the right in Arabic: par first, then today's best.
        node("stats", rect((0, 50), (760, 320)), [rtl_row()], [
            stat("parText", "Par", -200, 80),
            stat("bestText", "Today's best", 200, 80),
            stat("streakText", "Streak", -200, -80),
            stat("bestStreakText", "Best streak", 200, -80),
        ]),
        node("resultText", rect((0, -140), (760, 80)), [text("", 54, GOLD, 4), {"type": "Outline",
                                                                                 "effectColor": "#5a2a00",
                                                                                 "effectDistance": [3, -3]}]),
        node("sharedTip", rect((0, -200), (760, 56)), [text("", 34, "#3a9a5a", 4, "Font/Normal")]),
        pill("btnPlay", p, (-200, -300), "PLAY", "btn_gold", (380, 130)),
        pill("btnShare", p, (200, -300), "SHARE", "btn_cyan", (380, 130)),
        pill("btnLevels", p, (0, -440), "BACK TO THE LEVELS", "btn_green", (620, 110), font_size=40),
        close_button(p, (390, 500)),
    ]
    fields = {"dateText": at("dateText"), "parText": at("parText"),
              "bestText": at("bestText"), "streakText": at("streakText"),
              "bestStreakText": at("bestStreakText"), "resultText": at("resultText"),
              "sharedTip": at("sharedTip"), "btnPlay": at("btnPlay"), "btnShare": at("btnShare"),
              "btnLevels": at("btnLevels"), "doubleBtn": at("btnPlay")}
    return popup(p, 28, fields, "DAILY PUZZLE", (880, 1120), body)


def main():
    write(daily())


if __name__ == "__main__":
    main()
