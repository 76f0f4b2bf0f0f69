#!/usr/bin/env python3
"""Writes the game-choice template (UIChooseGame_Rs) into assets/Resources/UIPrefabs/. Run after changing the
layout here; the JSON file is checked in."""
from make_startup_panels import (NAVY, at, button, image, label, loc, node, outline, pill, popup, rect, sliced, text,
                                 write)

ART = "UIRes/WZRes/UiChooseGame/"
TILE = (250, 270)
COLUMNS = (-300, 0, 300)
ROWS = (250, -150)
GAMES = 6  # one tile per outside game of the shipped table


def tile(index):
    """Child names are fixed: the panel finds "name", "choose/btnGameType" (its child "Image" the tick),
    "choose/onChoose" and "choose/liuguang2" by path. The tile's own image shows the game's picture."""
    p = "UIChooseGame_Rs"
    w, h = TILE
    # The shine clips to the picture; its streak starts left of it and the panel sweeps it across.
    shine = node("liuguang2", rect((0, 0), TILE), [{"type": "RectMask2D"}], [
        node("streak", rect((-w, 0), (140, h + 40)), [image(ART + "choose_shine")])], active=True)
    hit = button("btnGameType", p, rect((0, 0), TILE), "", [
        node("ring", rect((w / 2 - 40, h / 2 - 40), (70, 70)), [image(ART + "choose_tick_off")]),
        node("Image", rect((w / 2 - 40, h / 2 - 40), (78, 78)), [image(ART + "choose_tick")], active=False),
    ], color="#ffffff01")
    choose = node("choose", rect((0, 0), TILE), [], [
        node("onChoose", rect((0, 0), (w + 34, h + 34)), [sliced(ART + "choose_on", 44)], active=False),
        shine,
        hit,
    ])
    name = node("name", rect((0, -h / 2 - 42), (w + 40, 64)),
                [text("", 36, NAVY, 4, resizeTextMinSize=22), loc("")])
    frame = node("frame", rect((0, 0), TILE), [sliced(ART + "choose_frame", 36)])
    x, y = COLUMNS[index % 3], ROWS[index // 3]
    return node("game%d" % (index + 1), rect((x, y), TILE),
                [image(ART + "game_%d" % (index + 1), preserveAspect=False)], [frame, name, choose])


def choose_game():
    p = "UIChooseGame_Rs"
    confirm = pill("btnSunmit", p, (0, 0), "CONFIRM", "btn_green", size=(520, 150))
    grey = pill("btnSunmitGray", p, (0, 0), "CONFIRM", "btn_gray", size=(520, 150))
    # The grey double takes presses too, so a tap on it is swallowed instead of reaching the maze below.
    grey["active"] = False
    confirm["active"] = False
    holder = node("btnContent", rect((0, -500), (520, 150)), [], [grey, confirm])
    body = [
        label("tip", "Pick up to 3 games to redeem for.", 44, rect((0, 470), (820, 90)), NAVY, font="Font/Normal"),
        node("games", rect((0, 0), (900, 800)), [], [tile(i) for i in range(GAMES)]),
        holder,
    ]
    fields = {"arrGame": [at("game%d" % (i + 1)) for i in range(GAMES)], "btnContent": at("btnContent"),
              "btnSunmit": at("btnSunmit"), "btnSunmitGray": at("btnSunmitGray"),
              "shineTime": 0.6, "shineDelayMin": 1.5, "shineDelayMax": 2.5}
    return popup(p, 18, fields, "CHOOSE YOUR GAMES", (980, 1300), body)


def main():
    write(choose_game())


if __name__ == "__main__":
    main()
