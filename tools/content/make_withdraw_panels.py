#!/usr/bin/env python3
"""Writes the redeem templates (UIWithdraw_Rs with its game page UIWithdrawChild_Rs, UIEnterID_Rs, UIOrderTip_Rs)
into assets/Resources/UIPrefabs/. Run after changing a layout here; the JSON files are checked in."""
from make_startup_panels import (NAVY, at, button, close_button, full, image, label, loc, node, outline, panel_root,
                                 pill, popup, rect, sliced, text, write)

ART = "UIRes/WZRes/withdraw/"
MONEY = "UIRes/WZRes/money/"
PACK = "UIRes/WZRes/tiXian/"
PAGE_W = 852
PAGE_H = 1320
GOLD = "#ffb21e"
ROW_COLOURS = {"red": "#ff6b7a", "yellow": "#ffc53d", "green": "#45d17a", "gray": "#a7afc2"}


def tap_target(name, r, children, sprite="", color="#ffffff", border=None):
    """A button the page or the tab carousel wires in code: copies of pages, rows and tabs have no panel root for a
    template binding to name, so these carry no onClick."""
    img = sliced(sprite, border, color) if border else image(sprite, color)
    img["raycastTarget"] = True
    return node(name, r, [img, {"type": "Button", "targetGraphic": "."}], children)


def small_pill(name, key, pos, size, sprite="btn_green", font_size=38):
    return tap_target(name, rect(pos, size), [
        label("Text", key, font_size, rect((0, 4), (size[0] - 40, size[1] - 26)), shadow=True)],
        "Sprites/" + sprite, border=44)


def bar(name, pos, width, fill_name, count_name):
    """A progress bar: the filled image is child 0 of the bar, its count text sits over it."""
    return node(name, rect(pos, (width, 48)), [sliced("Sprites/loading_bar_bg", 22)], [
        node(fill_name, rect((0, 1), (width - 16, 32)),
             [image("Sprites/loading_bar_fill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)], [
            node(count_name, rect((0, 0), (width - 16, 44)), [text("0/0", 32, "#ffffff"), outline()])]),
    ])


def card(name, height, children):
    """A page section: child 0 is the card the guide lifts, holding everything the section shows."""
    return node(name, rect((0, 0), (PAGE_W, height), anchor=(0.5, 1), pivot=(0.5, 1)), [], [
        node("card", rect((0, 0), (PAGE_W, height)), [sliced("Sprites/popup_card", 70)], children)])


# ---- withdraw panel ---------------------------------------------------------------------------------------------

def redeem_section(name, level):
    s = "_LV" if level else ""
    h = 330
    need_icon = node("needIcon", rect((-150, 62), (64, 64)),
                     [image(ART + ("icon_level" if level else "icon_diamond_small"), preserveAspect=True)])
    need = node("needDiamond" + s, rect((30, 62), (260, 64)), [text("10000", 46, NAVY, 3)])
    children = [
        node("gameName" + s, rect((-200, 122), (400, 60)), [text("", 38, NAVY, 3, resizeTextMinSize=28), loc("")]),
        label("kind", "Redeem with levels" if level else "Redeem with diamonds", 30, rect((200, 122), (420, 50)),
              "#7a84a8", align=5, font="Font/Normal"),
        node("coinBg", rect((-300, -10), (190, 190)), [image(ART + "coin_halo")]),
        node("coinBig" + s, rect((-300, 0), (150, 150)), [image(MONEY + "money_big_1", preserveAspect=True)]),
        node("changeCount" + s, rect((-300, -110), (220, 60)), [text("0", 44, GOLD), outline("#5a2a00")]),
        need_icon,
        need,
        bar("progressBar", (-20, -20), 370, "progressImg" + s, "progressText" + s),
        # Below the bar and the redeem button, across both: two lines of a readable size.
        label("needLabel", "You need to complete Lv.300" if level else "Collect enough diamonds to redeem to your "
              "player ID.", 30, rect((90, -120), (620, 84)), "#7a84a8", font="Font/Normal"),
        small_pill("btnChangeLV" if level else "btnChange", "REDEEM", (290, -20), (240, 110), "btn_gold", 40),
    ]
    return card(name, h, children)


def exchange_row(index, y):
    n = "" if index == 0 else "2"
    return node("exchange%d" % (index + 1), rect((0, y), (800, 110)), [sliced(ART + "row_well", 40)], [
        node("coin", rect((-355, 0), (64, 64)), [image("Sprites/icon_coin", preserveAspect=True)]),
        node("costCoin" + n, rect((-230, 0), (170, 60)), [text("0", 38, NAVY, 3, resizeTextMinSize=30)]),
        node("arrow", rect((-115, 0), (56, 44)), [image(ART + "arrow")]),
        node("diamond", rect((-55, 0), (60, 60)), [image("Sprites/icon_diamond", preserveAspect=True)]),
        # "5 DIAMONDS": the number and the word, two lines when a language needs them
        node("willGet" + n, rect((70, 0), (170, 96)), [text("", 32, NAVY, 3, resizeTextMinSize=28)]),
        small_pill("btnChangeCoin%d" % (index + 1), "EXCHANGE", (290, 0), (220, 90), "btn_green", 32),
    ])


def coin_section():
    return card("coinNode", 360, [
        label("title", "COIN EXCHANGE", 42, rect((0, 128), (700, 64)), NAVY),
        exchange_row(0, 30),
        exchange_row(1, -100),
    ])


def debug_button(name, key, pos):
    b = tap_target(name, rect(pos, (150, 56)), [
        node("Text", rect((0, 0), (140, 50)), [text(key, 22, "#ffffff")])], "Sprites/btn_gray", border=24)
    b["active"] = False
    return b


def order_row(state):
    """Child names are fixed: the page fills "gameImg", "money" (its first text, and "Image (1)"), "time/time",
    "progress/Image" with its "Text", "btnAdSub" (its first text is the count) and "queue"."""
    colour = ROW_COLOURS[state]
    kids = [
        node("stripe", rect((-404, 0), (28, 226)), [sliced(ART + "row_stripe", 12, colour)]),
        node("gameImg", rect((-310, 0), (130, 130)), [image(PACK + "pack_1", preserveAspect=True)]),
        node("money", rect((-130, 12), (220, 64)), [], [
            node("Image (1)", rect((-80, 0), (60, 60)), [image(MONEY + "money_1", preserveAspect=True)]),
            node("Text", rect((30, 0), (140, 60)), [text("0", 44, NAVY, 3)]),
        ]),
    ]
    status = {"red": "Watch videos to activate the order", "yellow": "Processing, please wait",
              "green": "Your order is in the queue", "gray": "Order expired"}[state]
    tone = colour if state != "yellow" else "#d08a00"
    # The status has a line of its own across the row, so every language reads at a full size.
    kids.append(node("status", rect((85, 76), (670, 56)),
                     [text(status, 32, tone, 3, "Font/Normal", resizeTextMinSize=28), loc(status)]))
    if state in ("red", "yellow"):
        kids.append(node("time", rect((-90, -62), (300, 60)), [], [
            node("clock", rect((-120, 0), (50, 50)), [image(ART + "icon_clock")]),
            node("time", rect((30, 0), (230, 56)), [text("24:00:00", 40, NAVY, 3)]),
        ]))
    if state == "red":
        kids.append(node("progress", rect((230, -62), (300, 48)), [sliced("Sprites/loading_bar_bg", 22)], [
            node("Image", rect((0, 1), (284, 32)),
                 [image(ART + "bar_red", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)], [
                node("Text", rect((0, 0), (284, 44)), [text("0/50", 30, "#ffffff"), outline()])]),
        ]))
        kids += [debug_button("addRedTime", "+5h", (150, 12)), debug_button("addRedAdCount", "+5 ads", (310, 12))]
    if state == "yellow":
        kids.append(tap_target("btnAdSub", rect((270, -66), (220, 92)), [
            node("Text", rect((28, 4), (130, 60)), [text("20/20", 36, "#ffffff"), outline()]),
            node("video", rect((-66, 4), (60, 50)), [image(ART + "icon_video")]),
        ], "Sprites/btn_green", border=44))
        kids.append(label("speed", "SPEED UP", 30, rect((270, 12), (300, 44)), "#2d9b52", font="Font/Normal"))
        kids.append(debug_button("addYellowTime", "+5h", (40, 12)))
    if state == "green":
        # Two lines for the languages whose sentence runs long.
        kids.append(node("queue", rect((100, -62), (620, 84)), [text("", 34, NAVY, 3, resizeTextMinSize=28), loc("")]))
        kids.append(debug_button("addGreenTime", "+10d", (310, 12)))
    row = node("order_" + state, rect((0, 0), (PAGE_W, 246), anchor=(0.5, 1), pivot=(0.5, 1)),
               [sliced(ART + "row_card", 50)], kids, active=False)
    return row


def page():
    p = "UIWithdrawChild_Rs"
    orders = node("orders", rect((0, 0), (PAGE_W, 0), anchor=(0.5, 1), pivot=(0.5, 1)), [
        {"type": "VerticalLayoutGroup", "spacing": 18, "childAlignment": 1, "childForceExpandWidth": False,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": 2}], [order_row(s) for s in ("red", "yellow", "green", "gray")])
    content = node("Content", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [PAGE_W, 0]}, [
        {"type": "VerticalLayoutGroup", "spacing": 22, "childAlignment": 1, "childForceExpandWidth": False,
         "childForceExpandHeight": False, "padding": {"left": 0, "right": 0, "top": 6, "bottom": 40}},
        {"type": "ContentSizeFitter", "verticalFit": 2}], [
        redeem_section("diamondNode", False),
        redeem_section("levelNode", True),
        coin_section(),
        orders,
    ])
    scroll = node("scroll", full(), [image("", "#ffffff00", True),
                                     {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                      "horizontal": False, "vertical": True}], [
        node("Viewport", full(), [image("", "#ffffff01", True), {"type": "RectMask2D"}], [content])])
    base = "scroll/Viewport/Content/"
    d = base + "diamondNode/card/"
    lv = base + "levelNode/card/"
    c = base + "coinNode/card/"
    rows = base + "orders/"
    fields = {
        "gameName": d + "gameName", "coinBig": d + "coinBig", "changeCount": d + "changeCount",
        "needDiamond": d + "needDiamond", "progressImg": d + "progressBar/progressImg",
        "progressText": d + "progressBar/progressImg/progressText",
        "gameName_LV": lv + "gameName_LV", "coinBig_LV": lv + "coinBig_LV", "changeCount_LV": lv + "changeCount_LV",
        "needDiamond_LV": lv + "needDiamond_LV", "progressImg_LV": lv + "progressBar/progressImg_LV",
        "progressText_LV": lv + "progressBar/progressImg_LV/progressText_LV", "tiXianNode_LV": base + "levelNode",
        "willGet": c + "exchange1/willGet", "willGet2": c + "exchange2/willGet2", "costCoin": c + "exchange1/costCoin",
        "costCoin2": c + "exchange2/costCoin2", "content": base + "orders",
        "arrGray": rows + "order_gray", "arrRed": rows + "order_red", "arrYellow": rows + "order_yellow",
        "arrGreen": rows + "order_green",
        "arrTestBtn": [rows + "order_red/addRedTime", rows + "order_red/addRedAdCount",
                       rows + "order_yellow/addYellowTime", rows + "order_green/addGreenTime"],
    }
    comp = {"type": p}
    comp.update(fields)
    return node("page", rect((0, 0), (PAGE_W, PAGE_H)), [comp, {"type": "CanvasGroup"}], [scroll])


def balance(name, icon, text_name, pos):
    """The diamond text is named "zuanShi": the reward overlay lands its flight on that text's parent."""
    return node(name, rect(pos, (330, 100)), [sliced("Sprites/top_counter", 48)], [
        node("icon", rect((-130, 4), (100, 100)), [image("Sprites/" + icon, preserveAspect=True)]),
        node(text_name, rect((30, 4), (220, 80)), [text("0", 46, "#ffffff", 4), outline()]),
    ])


def withdraw():
    p = "UIWithdraw_Rs"
    top = node("topNode", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -40], "sizeDelta": [0, 150]}, [], [
        # the skin screen's back and help buttons: one look for both redeem screens
        button("btnBack", p, rect((-440, -70), (130, 130)), "Sprites/btn_back"),
        balance("coins", "icon_coin", "jinBi", (-160, -70)),
        balance("diamonds", "icon_diamond", "zuanShi", (200, -70)),
        button("btnShuoMing", p, rect((440, -70), (130, 130)), "Sprites/btn_info"),
    ])
    tab = tap_target("btnGameOne", rect((0, 0), (240, 116)), [
        node("off", rect((0, 0), (240, 116)), [image("UIRes/WZRes/game_tab_1")]),
        node("on", rect((0, 0), (240, 116)), [image("UIRes/WZRes/game_tab_on_1")], active=False),
    ], color="#ffffff01")
    tabs = node("btnParent", rect((0, 650), (880, 140)), [
        {"type": "HorizontalLayoutGroup", "spacing": 36, "childAlignment": 4, "childForceExpandWidth": False,
         "childForceExpandHeight": False}], [tab])
    pages = node("pageParent", rect((0, -120), (PAGE_W + 8, PAGE_H)), [{"type": "RectMask2D"}], [page()])
    content = node("content", full(), [], [tabs, pages, top])
    children = [
        node("bg", full(), [image("", "#141b46", True)]),
        node("gameBg", full(), [image("UIRes/WZRes/game_bg_1")]),
        node("veil", full(), [image(ART + "veil")]),
        content,
    ]
    fields = {"content": at("content"), "jinBi": at("jinBi"),
              "zuanShi": at("zuanShi"), "gameBg": at("gameBg"), "btnParent": at("btnParent"),
              "pageParent": at("pageParent"), "topNode": at("topNode"), "guidTarget1": at("btnParent"),
              "guidTarget5": at("btnBack")}
    return panel_root(p, 16, 1, fields, children, out=0, sibling=3)


# ---- player ID and order confirmation ---------------------------------------------------------------------------

def enter_id():
    p = "UIEnterID_Rs"
    field = node("input", rect((0, -70), (720, 130)), [
        sliced(ART + "input_frame", 40), {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder",
                                          "characterLimit": 32}], [
        label("Placeholder", "Player ID", 44, rect((0, 0), (660, 100)), "#a0a8c4", font="Font/Normal"),
        node("Text", rect((0, 0), (660, 100)), [text("", 46, NAVY, 4, "Font/Normal", resizeTextForBestFit=False)]),
    ])
    field["components"][0]["raycastTarget"] = True
    body = [
        node("gameImage", rect((0, 190), (230, 250)), [image("UIRes/WZRes/UiChooseGame/game_1")]),
        field,
        pill("btnSubmit", p, (0, -270), "SUBMIT", "btn_green", (500, 140)),
        close_button(p, (390, 400)),
    ]
    fields = {"input": at("input"), "gameImage": at("gameImage"), "doubleBtn": at("btnSubmit")}
    return popup(p, 21, fields, "ENTER PLAYER ID", (880, 900), body)


def order_tip():
    p = "UIOrderTip_Rs"
    body = [
        node("glow", rect((0, 190), (360, 360)), [image("Sprites/fx_glow")]),
        node("gameImg", rect((0, 190), (260, 260)), [image(PACK + "pack_big_1", preserveAspect=True)]),
        label("willLabel", "You will get", 36, rect((-120, 20), (300, 56)), "#7a84a8", align=5, font="Font/Normal"),
        node("moneyIcon", rect((70, 20), (60, 60)), [image(MONEY + "money_1", preserveAspect=True)]),
        node("willGetText", rect((210, 20), (200, 70)), [text("0", 52, GOLD, 3), outline("#5a2a00")]),
        label("timeLabel", "Time left", 36, rect((-120, -60), (300, 56)), "#7a84a8", align=5, font="Font/Normal"),
        node("orderTime", rect((200, -60), (300, 70)), [text("24:00:00", 48, NAVY, 3)]),
        node("tipBg", rect((0, -170), (760, 120)), [sliced(ART + "row_well", 40)], [
            node("ordetTip", rect((0, 0), (720, 110)),
                 [text("", 36, "#d8394a", 4, resizeTextMinSize=22), loc("YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.")])]),
        pill("btnOk", p, (0, -330), "OK", "btn_gold", (460, 140)),
        close_button(p, (390, 440)),
    ]
    fields = {"moneyIcon": at("moneyIcon"), "willGetText": at("willGetText"), "orderTime": at("orderTime"),
              "ordetTip": at("ordetTip"), "gameImg": at("gameImg"), "doubleBtn": at("btnOk")}
    return popup(p, 19, fields, "CONFIRM ORDER", (880, 980), body)


def main():
    for tree in (withdraw(), enter_id(), order_tip()):
        write(tree)


if __name__ == "__main__":
    main()
