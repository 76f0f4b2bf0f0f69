#!/usr/bin/env python3
"""Writes the reward overlay, the top bar, the bonus chests, the reward panel, the diamond draw and the big gift
templates (UIEffect_Rs, UIGameTop_Rs, UIBonus_Rs, UICongrats_Rs, UIDiamondMore_Rs, UIDiamond_Rs) into
assets/Resources/UIPrefabs/. Run after changing a layout here; the JSON files are checked in."""
from make_startup_panels import (NAVY, advert_pill, at, button, full, image, label, loc, node, outline, panel_root,
                                 pill, popup, rect, sliced, text, video_mark, write)

TOP = (0.5, 1)


# ---- reward overlay ---------------------------------------------------------------------------------------------

def effect():
    p = "UIEffect_Rs"
    # Holders are points: the burst is placed at the reward's world position and the icons scatter around it.
    diamonds = node("zuanShiEf", rect((0, 0), (0, 0)), [], [
        node("icon", rect((0, 0), (110, 110)), [image("Sprites/icon_diamond", preserveAspect=True)])])
    coins = node("jinBiEf", rect((0, 0), (0, 0)), [], [
        node("icon", rect((0, 0), (110, 110)), [image("Sprites/icon_coin", preserveAspect=True)])])
    tip = node("tip", rect((0, 0), (760, 130)), [sliced("Sprites/tip_bubble", 52)], [
        node("Text", rect((0, 4), (680, 100)),
             [text("", 46, "#ffffff", resizeTextMinSize=28), outline()])], active=False)
    children = [
        diamonds,
        coins,
        node("tragetContent", full()),
        node("strTipContent", rect((0, 0), (0, 0)), [], [tip]),
    ]
    fields = {"zuanShiCount": 6, "jinBiCount": 6, "zuanShiEfParent": at("zuanShiEf"), "jinBiParent": at("jinBiEf"),
              "tragetContent": at("tragetContent"), "strTipContent": at("strTipContent"), "flyTime": 0.5,
              "flyStagger": 0.05}
    return panel_root(p, 15, 4, fields, children, out=1, sibling=5)


# ---- top bar ----------------------------------------------------------------------------------------------------

def counter(name, icon, pos):
    """A balance pill: the landing icon is child 0, the count text the first label below it."""
    return button(name, "UIGameTop_Rs", rect(pos, (320, 100)), "Sprites/top_counter", [
        node("icon", rect((-128, 4), (104, 104)), [image("Sprites/" + icon, preserveAspect=True)]),
        node("count", rect((14, 4), (190, 80)), [text("0", 48, "#ffffff", 4), outline()]),
        node("plus", rect((138, 2), (62, 62)), [image("Sprites/btn_plus")]),
    ], sliced_border=48)


def promo(name, icon, key, pos):
    return button(name, "UIGameTop_Rs", rect(pos, (272, 128)), "Sprites/btn_gold", [
        node("icon", rect((-86, 6), (74, 74)), [image("Sprites/" + icon, preserveAspect=True)]),
        label("Text", key, 34, rect((40, 8), (176, 70)), shadow=True),
    ], sliced_border=60)


def game_top():
    p = "UIGameTop_Rs"
    progress = node("progressBg", rect((-80, -175), (460, 60)), [sliced("Sprites/loading_bar_bg", 30)], [
        node("progress", rect((0, 2), (436, 38)),
             [image("Sprites/loading_bar_fill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)]),
        node("chest", rect((236, 10), (110, 100)), [image("Sprites/icon_chest", preserveAspect=True)]),
    ])
    card = node("cardNode", rect((-440, -175), (120, 120)), [image("Sprites/game_btn_round")], [
        node("icon", rect((0, 4), (70, 90)), [image("Sprites/icon_card", preserveAspect=True)])])
    # The top strip sits under the game screen's own row (settings, level, vibration).
    top = node("topNode", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -240], "sizeDelta": [0, 260]}, [], [
        counter("jinbi", "icon_coin", (-250, -60)),
        counter("zuanShi", "icon_diamond", (250, -60)),
        card,
        progress,
        promo("btnZhuanShi", "icon_diamond", "REDEEM", (382, -175)),
        promo("btnRedeem", "icon_card", "SKINS", (382, -175)),
    ])
    # Drawn over the game screen's own gear, so the economy's settings entry keeps its familiar place.
    gear = button("btnSet", p, {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [110, -150],
                                "sizeDelta": [150, 150]}, "Sprites/game_btn_round", [
        node("Icon", rect((0, 6), (84, 84)), [image("Sprites/icon_gear")])])
    fields = {"jinBi": at("jinbi/count"), "zuanShi": at("zuanShi/count"), "zuanShiNode": at("zuanShi"),
              "jinBiNode": at("jinbi"), "cardNode": at("cardNode"), "topNode": at("topNode"),
              "arrBtnAni": [at("btnZhuanShi"), at("btnRedeem")], "aniIndex": 0,
              "btnZuanSi": at("zuanShi"), "progressImg": at("progress"), "rotateSeconds": 3.0}
    return panel_root(p, 22, 1, fields, [top, gear], out=1, sibling=2)


# ---- bonus chests -----------------------------------------------------------------------------------------------

def chest(index, x):
    """Child 0 the chest graphic (its first three children the opening's glow and sparkles), child 1 the advert
    button, child 2 the free button: the panel reads them by index."""
    p = "UIBonus_Rs"
    graphic = node("graphic", rect((0, 40), (240, 220)), [image("Sprites/chest_closed", preserveAspect=True)], [
        node("glow", rect((0, 10), (420, 420)), [image("Sprites/chest_glow")], active=False),
        node("star0", rect((-110, 90), (80, 80)), [image("Sprites/fx_star")], active=False),
        node("star1", rect((120, 60), (60, 60)), [image("Sprites/fx_star")], active=False),
    ])
    ad = button("btnAdOpen", p, rect((0, -120), (250, 96)), "Sprites/btn_green", [
        video_mark((-74, 5), 40),
        label("Text", "OPEN", 38, rect((30, 6), (150, 70)), shadow=True)], sliced_border=44)
    ad["active"] = False  # every chest starts free
    free = button("btnOpen", p, rect((0, -120), (250, 96)), "Sprites/btn_gold", [
        label("Text", "FREE", 40, rect((0, 6), (180, 70)), shadow=True)], sliced_border=44)
    return node("chest%d" % index, rect((x, 0), (260, 360)), [], [graphic, ad, free])


def bonus():
    p = "UIBonus_Rs"
    row = node("baoXiangParent", rect((0, 60), (900, 380)), [], [chest(i, -290 + 290 * i) for i in range(3)])
    body = [
        label("tip", "Open a chest!", 48, rect((0, 300), (760, 90)), NAVY),
        row,
        node("openP", rect((0, 40), (10, 10))),
        pill("btnContinue", p, (0, -330), "CONTINUE", "btn_cyan", size=(460, 140)),
    ]
    fields = {"arrBaoXiang": [at("chest%d" % i) for i in range(3)],
              "baoXiangParent": at("baoXiangParent"), "btnContinue": at("btnContinue"),
              "openP": at("openP")}
    return popup(p, 10, fields, "BONUS", (980, 900), body)


# ---- reward panel -----------------------------------------------------------------------------------------------

def fly_node(name, icon, x):
    return node(name, rect((x, 0), (300, 220)), [], [
        node("icon", rect((0, 30), (150, 150)), [image("Sprites/" + icon, preserveAspect=True)]),
        node("count", rect((0, -80), (300, 70)), [], [
            node("Text", rect((0, 0), (300, 70)), [text("0", 52, "#ffb21e"), outline("#5a2a00")])]),
    ])


def card(index, x):
    frames = [node(n, rect((0, 0), (150, 186)), [sliced("Sprites/card_frame", 30, c)], active=False)
              for n, c in (("jinse", "#ffc53d"), ("zise", "#b36bff"), ("lanse", "#4fb6ff"))]
    return node("card%d" % index, rect((x, 0), (150, 186)), [image("Sprites/icon_card", preserveAspect=True)], [
        node("Type", rect((0, 0), (150, 186)), [], frames),
        node("count", rect((0, -118), (160, 56)), [], [
            node("Text", rect((0, 0), (160, 56)), [text("+0", 40, "#ffffff"), outline()])]),
    ])


def congrats():
    p = "UICongrats_Rs"
    rewards = node("rewards", rect((0, 170), (800, 240)), [], [fly_node("coin", "icon_coin", -170),
                                                               fly_node("diamond", "icon_diamond", 170)])
    cards = node("cards", rect((0, -110), (700, 240)), [], [card(i, -210 + 210 * i) for i in range(3)])
    body = [rewards, cards, node("flyFromP", rect((0, 0), (10, 10))),
            pill("btnClaim", p, (0, -340), "CLAIM", "btn_gold", size=(460, 140))]
    fields = {"jinBiText": at("coin/count/Text"), "zuanShiText": at("diamond/count/Text"),
              "flyFromP": at("flyFromP"), "arrFlyNode": [at("rewards/coin"), at("rewards/diamond")],
              "arrCard": [at("card%d" % i) for i in range(3)]}
    tree = popup(p, 11, fields, "CONGRATULATIONS", (940, 900), body)
    # Opened over the chest panel in the same layer.
    tree["components"][0]["SiblingIndex"] = 2
    return tree


# ---- diamond draw -----------------------------------------------------------------------------------------------

MULTIPLIERS = ["1.1", "1.5", "2", "2.5", "3", "4", "5", "7", "10"]
CELL = 200


def diamond_more():
    p = "UIDiamondMore_Rs"
    # Cells -2..10: one turn of the nine multipliers with neighbours on both sides, so the window is always full
    # whatever fraction of a turn the strip stands at (the panel places the strip at -fraction x nine cells).
    cells = []
    for k in range(-2, 11):
        cells.append(node("cell", rect(((k + 0.5) * CELL, 0), (CELL - 10, 170), anchor=(0, 0.5)),
                          [image("Sprites/roll_cell")], [
            node("Text", rect((0, 4), (170, 110)), [text("x" + MULTIPLIERS[k % 9], 54, "#ffffff"), outline()])]))
    strip = node("rollBar", rect((0, 0), (9 * CELL, 180), pivot=(0, 0.5)), [], cells)
    window = node("rollWindow", rect((0, 190), (640, 220)), [sliced("Sprites/roll_window", 60)], [
        node("mask", rect((0, 0), (600, 190)), [image("", "#ffffff01"), {"type": "RectMask2D"}], [strip]),
        node("pointer", rect((0, 120), (90, 76)), [image("Sprites/roll_pointer")]),
    ])
    badge = node("fanBeiImg", rect((250, 300), (200, 200)), [image("Sprites/badge_multiplier")], [
        node("Text", rect((0, 0), (170, 100)), [text("x10", 58, "#8a2b00")])], active=False)
    amount = node("zuanShi", rect((0, -35), (520, 130)), [], [
        node("icon", rect((-170, 0), (120, 120)), [image("Sprites/icon_diamond", preserveAspect=True)]),
        node("willGet", rect((70, 0), (320, 110)), [text("+0", 68, NAVY, 3)]),
    ])
    one = node("oneNode", rect((0, 55), (760, 64)), [text("Better luck next spin!", 36, NAVY, font="Font/Normal"),
                                                 loc("Better luck next spin!")],
               active=False)
    # The level progress towards the next chest: child 1 the full-bar burst, child 2 the percentage (the panel
    # reads them by index).
    load = node("loadTrans", rect((0, -150), (620, 80)), [], [
        node("bg", rect((-30, 0), (500, 50)), [sliced("Sprites/loading_bar_bg", 24)], [
            node("bar", rect((0, 2), (476, 32)),
                 [image("Sprites/loading_bar_fill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)])]),
        node("full", rect((-30, 0), (500, 50)), [{"type": "SkeletalAnimation",
                                                  "skeletonData": "Skeletons/jindutiao_full"}]),
        node("Text", rect((-30, 2), (200, 50)), [text("0%", 36, "#ffffff", resizeTextMinSize=30), outline()]),
        node("chest", rect((262, 8), (96, 88)), [image("Sprites/icon_chest", preserveAspect=True)]),
    ])
    body = [
        window,
        amount,
        one,
        load,
        pill("btnMore", p, (0, -285), "FREE SPIN", "btn_gold", (560, 150)),
        advert_pill("btnAdMore", p, (0, -285), "SPIN", "btn_green", (560, 150)),
        # A text button: its image only catches the press.
        button("btnNoThanks", p, rect((0, -410), (440, 90)), "", color="#ffffff00", children=[
            label("Text", "No, thanks", 40, rect((0, 0), (420, 80)), NAVY, font="Font/Normal")]),
        badge,
    ]
    fields = {"chouJiangBtn": at("btnAdMore"), "chouJiangBtnFree": at("btnMore"),
              "closeBtn": at("btnNoThanks"), "zuanShiNode": at("zuanShi/icon"),
              "willGetText": at("willGet"), "rollBar": at("rollBar"),
              "oneNode": at("oneNode"), "fanBeiImg": at("fanBeiImg"), "rollCellWidth": float(CELL),
              "doubleBtn": at("btnMore"), "nothanksBtn": at("btnNoThanks"),
              "loadTrans": at("loadTrans"), "loadBar": at("loadTrans/bg/bar")}
    return popup(p, 13, fields, "MORE DIAMONDS", (900, 980), body)


def big_gift():
    p = "UIDiamond_Rs"
    body = [
        node("glow", rect((0, 110), (420, 420)), [image("Sprites/fx_glow")]),
        node("zuanShiIcon", rect((0, 110), (260, 260)), [image("Sprites/icon_diamond", preserveAspect=True)]),
        node("zuanShiText", rect((0, -120), (600, 130)), [text("+2000", 84, NAVY)]),
        pill("btnClaim", p, (0, -290), "CLAIM", "btn_gold", (560, 150)),
    ]
    fields = {"zuanShiText": at("zuanShiText"), "zuanShiIcon": at("zuanShiIcon"),
              "doubleBtn": at("btnClaim")}
    return popup(p, 12, fields, "DIAMOND GIFT", (900, 860), body)


def main():
    for tree in (effect(), game_top(), bonus(), congrats(), diamond_more(), big_gift()):
        write(tree)


if __name__ == "__main__":
    main()
