#!/usr/bin/env python3
"""Writes the panel templates of the start-up path and the small pop-ups (loading, agreement, settings,
rating, instructions) into assets/Resources/UIPrefabs/. Run after changing a layout here; the JSON files are
checked in so the game needs no Python."""
import json

from content_out import output

ROOT = ("assets", "Resources", "UIPrefabs")
NAVY = "#2a3570"
LINK_TEXT = "#33406e"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, amax=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(amax or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def full():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, r, components=None, children=None, active=True):
    n = {"name": name, "layer": 5, "rect": r, "components": components or []}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite="", color="#ffffff", raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    c.update(extra)
    return c


def sliced(sprite, border, color="#ffffff"):
    return image(sprite, color, imageType=1, border=[border] * 4)


def text(value, size, color="#ffffff", align=4, font="Font/Arial Black", **extra):
    c = {"type": "Text", "text": value, "font": font, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "resizeTextForBestFit": True, "resizeTextMinSize": max(24, size * 2 // 3),
         "resizeTextMaxSize": size}
    c.update(extra)
    return c


def loc(key):
    return {"type": "LocalizationText", "key": key}


def outline(color="#0a1030", d=3):
    return {"type": "Outline", "effectColor": color, "effectDistance": [d, -d]}


def label(name, key, size, r, color="#ffffff", align=4, shadow=False, font="Font/Arial Black"):
    comps = [text(key, size, color, align, font), loc(key)]
    if shadow:
        comps.append(outline())
    return node(name, r, comps)


def button(name, panel, r, sprite, children=None, color="#ffffff", sliced_border=None, extra=None):
    img = sliced(sprite, sliced_border, color) if sliced_border else image(sprite, color)
    img["raycastTarget"] = True
    return node(name, r, [img, {"type": "Button", "targetGraphic": ".",
                                "onClick": [{"target": "", "component": panel, "method": "OnClick",
                                             "object": "."}]}] + (extra or []), children)


def pill(name, panel, pos, key, sprite="btn_cyan", size=(520, 150), font_size=52):
    return button(name, panel, rect(pos, size), "Sprites/" + sprite, [
        label("Text", key, font_size, rect((0, 6), (size[0] - 60, size[1] - 40)), shadow=True)], sliced_border=64)


def video_mark(pos, height=48):
    """The mark of a button that plays a rewarded advert, the one the skip button carries."""
    return node("video", rect(pos, (round(height * 62 / 48), height)), [image("Sprites/icon_video", preserveAspect=True)])


def advert_pill(name, panel, pos, key, sprite="btn_green", size=(520, 150), font_size=52):
    """A pill that plays a rewarded advert: the video mark on the left, the caption in the room beside it."""
    mark_h = round(size[1] * 0.36)
    mark_w = round(mark_h * 62 / 48)
    mark_x = -size[0] / 2 + size[1] / 2 + mark_w / 2
    text_left, text_right = mark_x + mark_w / 2 + 10, size[0] / 2 - 40
    return button(name, panel, rect(pos, size), "Sprites/" + sprite, [
        label("Text", key, font_size, rect(((text_left + text_right) / 2, 6), (text_right - text_left, size[1] - 40)),
              shadow=True),
        video_mark((mark_x, 6), mark_h)], sliced_border=64, extra=[rtl_row()])


def rtl_row():
    """Mirrors the node's children in a right-to-left language: the row reads from the right as a whole."""
    return {"type": "RtlMirror", "mirrorChildren": True}


def rtl_flip():
    """Turns the node's art over in a right-to-left language: an arrow that points the way of reading."""
    return {"type": "RtlMirror", "flip": True}


def close_button(panel, pos):
    return button("btnClose", panel, rect(pos, (120, 120)), "Sprites/btn_close")


def panel_root(name, ui_type, level, fields, children, out=0, sibling=1):
    comp = {"type": name, "UIType": ui_type, "UILevelType": level, "UIOutType": out, "SiblingIndex": sibling}
    comp.update(fields)
    return {"name": name, "layer": 5, "rect": full(), "components": [comp], "children": children}


def popup(name, ui_type, fields, title_key, card_size, body, level=2, title_node=None):
    mask = node("mask", full(), [image("", "#050a1e", True)])
    title = title_node or node("title", rect((0, card_size[1] / 2 - 10), (720, 160)), [image("Sprites/popup_title")], [
        label("Text", title_key, 60, rect((0, 10), (640, 110)), shadow=True)])
    content = node("content", rect((0, -40), card_size), [sliced("Sprites/popup_card", 90)], body)
    base = {"content": "content", "title": "content/title", "mask": "mask"}
    base.update(fields)
    content["children"].append(title)
    return panel_root(name, ui_type, level, base, [mask, content])


class at:
    """A behaviour field that names a node by its name, or by the tail of its path when the name alone is shared
    ("coin/count"); a full path from the field's node, or ".", is taken as it is. resolve_nodes puts the path from
    the field's own node in its place, so a node is named once, where it is laid out, and moving it in the layout
    needs no edit of the field. A tail that matches no node, or more than one, stops the script."""

    def __init__(self, tail):
        self.tail = tail


def node_paths(n, prefix=""):
    for child in n.get("children", []):
        path = prefix + child["name"]
        yield path
        yield from node_paths(child, path + "/")


def path_to(n, tail):
    paths = list(node_paths(n))
    if tail == "." or tail in paths:  # the node itself, or a full path from it
        return tail
    found = [p for p in paths if p.endswith("/" + tail)]
    if len(found) != 1:
        raise ValueError("%s: %d nodes match '%s' (%s)" % (n["name"], len(found), tail, ", ".join(found)))
    return found[0]


def resolve_nodes(n):
    """Replaces every at() in the components of n and its children by the path from that component's node."""
    for comp in n.get("components", []):
        for key, value in comp.items():
            if isinstance(value, at):
                comp[key] = path_to(n, value.tail)
            elif isinstance(value, list) and any(isinstance(v, at) for v in value):
                comp[key] = [path_to(n, v.tail) if isinstance(v, at) else v for v in value]
    for child in n.get("children", []):
        resolve_nodes(child)
    return n


def write(tree):
    resolve_nodes(tree)
    with open(output(*ROOT, tree["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- loading ----------------------------------------------------------------------------------------------------

def rich(name, r, active=True):
    return node(name, r, [{"type": "RichLabel", "text": "", "markup": "", "font": "Font/Arial Black", "fontSize": 38,
                           "alignment": 4, "color": LINK_TEXT, "raycastTarget": True,
                           "resizeTextForBestFit": True, "resizeTextMinSize": 26, "resizeTextMaxSize": 38,
                           "onLinkClick": [{"target": "", "component": "UILoading_Rs", "method": "OnClickHy",
                                            "dynamic": True}],
                           "onTextClick": [{"target": "", "component": "UILoading_Rs", "method": "OnClickText",
                                            "dynamic": True}]}], active=active)


def loading():
    p = "UILoading_Rs"
    bottom = (0.5, 0)
    agree_row = node("agreeNode", rect((0, 190), (980, 160), bottom), [sliced("Sprites/agree_card", 60)], [
        button("btnAgree", p, rect((-400, 4), (96, 96)), "Sprites/check_box", [
            node("agreeGou", rect((4, 4), (84, 84)), [image("Sprites/check_tick")])]),
        rich("xieYiText", rect((56, 4), (800, 130)))])
    # the later-start line sits on a card too, so its link colour reads
    second = node("xieYiText2", rect((0, 150), (900, 120), bottom), [sliced("Sprites/agree_card", 60)],
                  [rich("label", rect((0, 4), (840, 100)))])
    children = [
        # Opaque and full-screen: the scene behind it is not drawn while it shows.
        node("bg", full(), [image("Sprites/loading_bg", raycast=True, coversScene=True)]),
        node("firstLogin", rect((0, 360), (980, 980)), [image("Sprites/logo_glow")]),
        node("logo", rect((0, 360), (560, 560)), [image("Sprites/loading_logo", preserveAspect=True)]),
        # the title is the game's name in its display face in every language
        node("titleText", rect((0, -60), (980, 200)), [text("Tintmaze", 150, "#ffd86b"), outline("#0a1030", 5)]),
        label("loadingText", "Loading...", 48, rect((0, -330), (800, 80)), "#cfe9ff", font="Font/Normal"),
        node("progressBg", rect((0, -420), (820, 76)), [image("Sprites/loading_bar_bg")], [
            node("progress", rect((0, 2), (792, 48)),
                 [image("Sprites/loading_bar_fill", imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)])]),
        node("progressText", rect((0, -510), (400, 80)), [text("0%", 52, "#ffffff"), outline()]),
        agree_row,
        second,
    ]
    fields = {"progress": at("progress"), "progressText": at("progressText"), "agreeNode": at("agreeNode"),
              "agreeGou": at("agreeGou"), "xieYiText": at("xieYiText"),
              "xieYiText2": at("xieYiText2"), "firstLogin": at("firstLogin"), "isAgree": True}
    return panel_root(p, 1, 1, fields, children)


def agree():
    p = "UIAgree_Rs"
    body = [
        label("tip", "To play, please accept our Privacy Policy and Terms of Use.", 50,
              rect((0, 90), (760, 300)), NAVY, font="Font/Normal"),
        pill("btnYes", p, (0, -160), "ACCEPT", "btn_green"),
        pill("btnNo", p, (0, -330), "DECLINE", "btn_gray", (440, 130), 44),
    ]
    return popup(p, 5, {"doubleBtn": at("btnYes"), "nothanksBtn": at("btnNo"), "tipText": at("tip")},
                 "TERMS & PRIVACY",
                 (900, 900), body, level=3)


def settings():
    p = "UISet_Rs"

    def row(y, icon, key, btn):
        return node("row" + btn[3:], rect((0, y), (760, 150)), [sliced("Sprites/agree_card", 60, "#f4f7ff"), rtl_row()], [
            node("icon", rect((-300, 4), (100, 100)), [image("Sprites/" + icon)]),
            label("name", key, 50, rect((-60, 4), (340, 100)), NAVY, align=3),
            button(btn, p, rect((250, 4), (200, 104)), "", [
                node("on", rect((0, 0), (200, 104)), [image("Sprites/switch_on")]),
                node("off", rect((0, 0), (200, 104)), [image("Sprites/switch_off")], active=False)],
                color="#ffffff00")])

    body = [
        row(330, "icon_sound", "Sound", "btnSound"),
        row(160, "icon_music", "Music", "btnMusick"),
        row(-10, "icon_vibration", "Vibration", "btnZD"),
        pill("btnContact", p, (0, -190), "Contact Us", "btn_cyan", (600, 130), 46),
        # Room for two lines: the legal names run long in several languages.
        pill("btnTerm", p, (-218, -350), "Terms of Use", "btn_gray", (432, 120), 36),
        pill("btnPrivacy", p, (218, -350), "Privacy Policy", "btn_gray", (432, 120), 36),
        close_button(p, (400, 520)),
    ]
    fields = {"soundBtn": at("btnSound"), "musicBtn": at("btnMusick"),
              "zdBtn": at("btnZD")}
    return popup(p, 17, fields, "SETTINGS", (900, 1080), body)


def five_star():
    p = "UIFiveStar_Rs"
    stars = []
    for i in range(5):
        stars.append(button("starGray", p, rect((-300 + 150 * i, 60), (140, 140)), "Sprites/star_gray", [
            node("lit", rect((0, 0), (140, 140)), [image("Sprites/star_gold")], active=False)]))
    star_row = node("stars", rect((0, 0), (760, 160)), [], stars)
    badge = node("title", rect((0, 420), (260, 260)), [image("Sprites/rate_badge")])
    body = [
        star_row,
        label("whatDoYou", "Enjoying Tintmaze?", 56, rect((0, 230), (760, 120)), NAVY),
        label("wouldYouLick", "Thank you! Please rate us 5 stars.", 48, rect((0, 230), (760, 140)), NAVY,
              font="Font/Normal"),
        label("btnFeedbackText", "Sorry! Tell us how we can improve.", 48, rect((0, 230), (760, 140)), NAVY,
              font="Font/Normal"),
        pill("btnEvaluateUs", p, (0, -200), "RATE US", "btn_gold"),
        pill("btnfeedback", p, (0, -200), "FEEDBACK", "btn_cyan"),
        close_button(p, (400, 360)),
    ]
    for n in body[2:6]:
        n["active"] = False
    # the five star buttons share one name: a repeated path picks the next sibling of that name
    fields = {"arrStar": ["content/stars/starGray"] * 5, "whatDoYou": at("whatDoYou"),
              "wouldYouLick": at("wouldYouLick"), "btnFeedbackText": at("btnFeedbackText"),
              "btnEvaluateUs": at("btnEvaluateUs"), "btnFeedback": at("btnfeedback"),
              "btnClose": at("btnClose")}
    return popup(p, 25, fields, "", (900, 820), body, title_node=badge)


def instructions():
    p = "UIInstructions_Rs"
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [-10, 0], "sizeDelta": [-60, 0]},
                   [text("", 40, NAVY, 0, "Font/Normal", resizeTextForBestFit=False, lineSpacing=1.1),
                    {"type": "ContentSizeFitter", "horizontalFit": 0, "verticalFit": 2}])
    # A fade over the bottom edge while more text lies below, and a thumb beside it: the text scrolls.
    fade = node("fade", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                         "sizeDelta": [0, 150]}, [image("Sprites/scroll_fade")], active=False)
    track = node("track", {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "anchoredPosition": [4, 0],
                           "sizeDelta": [10, -40]}, [image("", "#d3d9ee")], [
        node("thumb", rect((0, 0), (10, 200)), [image("", "#7a84a8")])], active=False)
    scroll = node("scroll", rect((0, 60), (800, 1080)), [image("", "#ffffff00", True),
                                                         {"type": "ScrollRect", "content": "Viewport/Content",
                                                          "viewport": "Viewport", "horizontal": False,
                                                          "vertical": True},
                                                         {"type": "ScrollIndicator", "track": "track",
                                                          "thumb": "track/thumb", "fade": "fade"}, rtl_row()], [
        node("Viewport", full(), [image("", "#ffffff01", True), {"type": "RectMask2D"}], [content]), fade, track])
    body = [
        scroll,
        pill("btnContactUs", p, (0, -580), "Contact Us", "btn_cyan", (560, 130), 46),
        close_button(p, (400, 700)),
    ]
    return popup(p, 8, {"contentText": at("Content"), "scroll": at("scroll")},
                 "INSTRUCTIONS", (900, 1440), body)


def main():
    for tree in (loading(), agree(), settings(), five_star(), instructions()):
        write(tree)


if __name__ == "__main__":
    main()
