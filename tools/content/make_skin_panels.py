#!/usr/bin/env python3
"""Writes the skin screen, the more-pieces pop-up and the skin rules pop-up templates (UISkinExchange_Rs,
UIMorePieces_Rs, UISkinRules_Rs) into assets/Resources/UIPrefabs/. Run after changing a layout here; the JSON files
are checked in. The art comes from make_skin_art.py."""
from make_startup_panels import (NAVY, advert_pill, at, button, close_button, full, image, label, loc, node,
                                 outline, panel_root, pill, popup, rect, sliced, text, video_mark, write)

CARD_W, CARD_H = 820, 300
PAGE_W, PAGE_H = 852, 1340
TOP = (0.5, 1)


# ---- skin card --------------------------------------------------------------------------------------------------

def skin_card():
    """Child 0 of a page's "Viewport/pageOne": the screen copies it once per skin of the game."""
    p = "UISkinExchangeChild_Rs"
    # Tall enough for two lines of caption: "GET PIECES" runs long in several languages.
    claim = button("btnClaim", p, rect((240, -92), (300, 108)), "Sprites/btn_green", [
        # The button plays an advert: it carries the video mark the skip button shows.
        video_mark((-108, 5), 40),
        label("Text", "GET PIECES", 30, rect((24, 6), (210, 84)), shadow=True),
        node("cdTime", rect((24, 6), (210, 70)), [text("05:00", 40, "#ffffff"), outline()], active=False),
    ], sliced_border=44)
    # The card's own behaviour receives the press: its path from the button works in the model and in copies.
    claim["components"][1]["onClick"][0]["target"] = "./.."
    progress = node("progressBg", rect((70, -6), (520, 46)), [sliced("Sprites/skin_bar_bg", 20)], [
        node("progress", rect((0, 0), (500, 30)),
             [image("Sprites/skin_bar_fill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)]),
    ])
    with_text = node("hasDirectNode", rect((70, 0), (520, CARD_H)), [], [
        node("title", rect((0, 100), (520, 64)), [text("", 44, NAVY, 3)]),
        node("content", rect((0, 52), (520, 44)), [text("", 28, "#5b6699", 3, "Font/Normal")]),
    ], active=False)
    no_text = node("noDirectNode", rect((70, 0), (520, CARD_H)), [], [
        node("noDirectorTitle", rect((0, 80), (520, 80)), [text("", 46, NAVY, 3)]),
    ])
    grade = node("grade", rect((-250, 88), (74, 74)), [image("Sprites/grade_badge_S")], [
        node("Text", rect((0, 2), (60, 60)), [text("S", 40, "#ffffff"), outline("#0a1030", 2)])])
    children = [
        node("iconFrame", rect((-300, 0), (220, 220)), [sliced("Sprites/roll_window", 40)]),
        node("icon", rect((-300, 0), (200, 200)), [image("Sprites/icon_card", preserveAspect=True)]),
        grade,
        with_text,
        no_text,
        progress,
        node("progressText", rect((-60, -88), (260, 60)), [text("0/100", 38, NAVY, 3)]),
        claim,
        label("completeNode", "COMPLETE!", 40, rect((250, -88), (250, 80)), "#19a870"),
    ]
    children[-1]["active"] = False
    comp = {"type": p, "icon": at("icon"), "hasDirectNode": at("hasDirectNode"), "noDirectNode": at("noDirectNode"),
            "title": at("title"), "noDirectorTitle": at("noDirectorTitle"),
            "content": at("content"), "progress": at("progress"), "progressText": at("progressText"),
            "btnClain": at("btnClaim"), "cdTime": at("cdTime"), "clainTextNode": at("btnClaim/Text"),
            "completeNode": at("completeNode"), "gradeImg": at("grade")}
    return node("card", rect((0, 0), (CARD_W, CARD_H), (0.5, 1), (0.5, 1)),
                [sliced("Sprites/skin_card", 60), comp], children)


# ---- skin screen ------------------------------------------------------------------------------------------------

def page():
    """Child 0 of the pages' parent: a game's title and its scrolling list of cards."""
    cards = node("pageOne", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                             "sizeDelta": [0, 0]},
                 [{"type": "VerticalLayoutGroup", "spacing": 26, "childAlignment": 1, "childControlWidth": False,
                   "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
                   "padding": {"left": 0, "right": 0, "top": 10, "bottom": 30}},
                  {"type": "ContentSizeFitter", "horizontalFit": 0, "verticalFit": 2}], [skin_card()])
    viewport = node("Viewport", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -50],
                                 "sizeDelta": [0, -100]},
                    [image("", "#ffffff01", True), {"type": "RectMask2D"}], [cards])
    title = node("gameName", rect((0, -10), (PAGE_W, 80), TOP, TOP, (0.5, 1)),
                 [text("", 54, "#ffffff"), outline("#0a1030", 4)])
    return node("page", rect((0, 0), (PAGE_W, PAGE_H)),
                [{"type": "ScrollRect", "content": "Viewport/pageOne", "viewport": "Viewport", "horizontal": False,
                  "vertical": True}], [title, viewport])


def game_tab():
    tab = button("btnGameOne", "UISkinExchange_Rs", rect((0, 0), (240, 116)), "", [
        node("plain", rect((0, 0), (240, 116)), [image("UIRes/WZRes/game_tab_1")]),
        node("selected", rect((0, 0), (240, 116)), [image("UIRes/WZRes/game_tab_on_1")], active=False),
    ], color="#ffffff00")
    # The panel behaviour, three levels up (tab, btnParent, content): the same path holds in the copies.
    tab["components"][1]["onClick"][0]["target"] = "./../../.."
    return tab


def skin_exchange():
    p = "UISkinExchange_Rs"
    top = node("topNode", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -60], "sizeDelta": [0, 180]}, [], [
        node("titleBar", rect((0, -10), (620, 150)), [image("Sprites/popup_title")], [
            label("Text", "SKINS", 64, rect((0, 10), (520, 110)), shadow=True)]),
        button("btnBack", p, rect((-440, -10), (130, 130)), "Sprites/btn_back"),
        button("btnShuoMing", p, rect((440, -10), (130, 130)), "Sprites/btn_info"),
    ])
    tabs = node("btnParent", rect((0, -300), (900, 130), TOP, TOP),
                [{"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": 4, "childControlWidth": False,
                  "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                [game_tab()])
    pages = node("pageParent", rect((0, -160), (PAGE_W, PAGE_H)), [image("", "#ffffff01"), {"type": "RectMask2D"}],
                 [page()])
    body = node("content", full(), [], [top, tabs, pages])
    children = [
        node("gameBg", full(), [image("Sprites/loading_bg", raycast=True)]),
        body,
    ]
    fields = {"content": at("content"), "gameBg": at("gameBg"), "btnParent": at("btnParent"),
              "pageParent": at("pageParent"), "topNode": at("topNode")}
    return panel_root(p, 6, 1, fields, children, sibling=3)


# ---- more pieces ------------------------------------------------------------------------------------------------

def more_pieces():
    p = "UIMorePieces_Rs"
    bursts = [node("effect" + g, rect((0, 90), (520, 520)), [image("Sprites/grade_burst_" + g)], active=False)
              for g in ("S", "A", "B")]
    portion = node("debris", rect((0, -150), (420, 110)), [], [
        node("icon", rect((-110, 0), (96, 96)), [image("Sprites/icon_piece", preserveAspect=True)]),
        node("debrisText", rect((50, 0), (220, 100)), [text("0", 72, NAVY, 3)]),
    ])
    body = bursts + [
        # The entrance fades the caption in as white text, so it sits on a dark strip.
        node("antiTitleBg", rect((0, 330), (780, 96)), [sliced("Sprites/skin_caption", 46)]),
        label("antiTitle", "Watch a video to get these pieces", 40, rect((0, 332), (720, 84)), font="Font/Normal"),
        node("ShowImg", rect((0, 90), (280, 280)), [image("", preserveAspect=True)]),
        portion,
        advert_pill("btnClaim", p, (0, -330), "CLAIM", "btn_green", (520, 150)),
        close_button(p, (400, 450)),
    ]
    fields = {"titleTra": at("title"), "titleText": at("title/Text"), "antiTitleText": at("antiTitle"),
              "confirmBtn": at("btnClaim"), "cancelBtn": at("btnClose"),
              "turnEffect": [at("effect" + g) for g in ("S", "A", "B")], "ShowImg": at("ShowImg"),
              "debrisTra": at("debris"), "debrisText": at("debrisText"),
              "doubleBtn": at("btnClaim"), "nothanksBtn": at("btnClose")}
    tree = popup(p, 9, fields, "MORE PIECES", (900, 1000), body)
    # Opened over the skin screen, which sits in the main layer.
    tree["components"][0]["SiblingIndex"] = 2
    return tree


# ---- rules ------------------------------------------------------------------------------------------------------

def skin_rules():
    p = "UISkinRules_Rs"
    body = [
        node("contentText", rect((0, 20), (760, 600)),
             [text("", 42, NAVY, 0, "Font/Normal", resizeTextForBestFit=False, lineSpacing=1.1)]),
        close_button(p, (400, 430)),
    ]
    tree = popup(p, 7, {"contentText": at("contentText")}, "RULES", (900, 960), body)
    tree["components"][0]["SiblingIndex"] = 2
    return tree


def main():
    for tree in (skin_exchange(), more_pieces(), skin_rules()):
        write(tree)


if __name__ == "__main__":
    main()
