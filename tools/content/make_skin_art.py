#!/usr/bin/env python3
"""Draws the skin screen's art as small SVG files: one portrait per skin (UIRes/WZRes/skin/skin_<game>_<n>), one
piece picture per skin (UIRes/WZRes/pieces/pieces_<game>_<n>), the skin card, its progress bar, the piece badge and
the three grade bursts (Sprites/). Every picture is built from the game's palette, so a new game or skin needs one
palette line here. Run after changing a drawing; the SVG files are checked in."""
from content_out import output
from texts_games import GAMES, SKIN_GRADES

ROOT = ("assets", "Resources")

# Per game: backdrop top, backdrop bottom, suit, accent, skin tone of the portrait.
PALETTES = {
    1: ("#3b4fd8", "#141c5c", "#4fd0ff", "#ffd86b", "#ffd9b8"),   # space tactics: navy and cyan
    2: ("#5fbf6a", "#1d5a32", "#8a5a2b", "#c7ef6b", "#f1c9a0"),   # forest saga: greens and bark
    3: ("#ff6f91", "#7a1747", "#e8264f", "#ffffff", "#ffd2b0"),   # racers: velvet red
    4: ("#8fd8ff", "#2f6fbf", "#ffffff", "#ffcf3d", "#ffe0c4"),   # sky arena: blue and white
    5: ("#ffb25c", "#8a3a12", "#1fb5a5", "#ffe27a", "#e8b38c"),   # lantern isles: orange and teal
    6: ("#b57cff", "#3d1c7a", "#9be15d", "#ff7ad9", "#f5cfa8"),   # bramble brawl: purple and lime
}
GRADE_COLORS = {"S": ("#ffe17a", "#e89a12"), "A": ("#d9b3ff", "#8a4fe0"), "B": ("#a8e4ff", "#3a8fe0")}


def svg(w, h, body, defs=""):
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)
    return head + ("<defs>%s</defs>" % defs if defs else "") + body + "</svg>\n"


def vgrad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def headgear(kind, suit, accent):
    """Five outfits, one per skin position: helmet with crest, visor, hood, cap, bandana."""
    if kind == 0:
        return ('<path d="M58 92 Q100 28 142 92 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
                '<path d="M84 44 L100 14 L116 44 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
                '<circle cx="100" cy="70" r="8" fill="%s"/>' % (suit, accent, accent))
    if kind == 1:
        return ('<path d="M60 94 Q100 38 140 94 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
                '<rect x="66" y="88" width="68" height="20" rx="10" fill="%s" stroke="#0a1030" stroke-width="4"/>'
                % (suit, accent))
    if kind == 2:
        return ('<path d="M50 140 Q46 50 100 40 Q154 50 150 140 L134 140 Q136 76 100 72 Q64 76 66 140 Z" '
                'fill="%s" stroke="#0a1030" stroke-width="4"/>' % suit)
    if kind == 3:
        return ('<path d="M62 92 Q100 46 138 92 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
                '<path d="M130 88 L164 96 L132 100 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>' % (accent, suit))
    return ('<path d="M62 84 Q100 60 138 84 L138 96 Q100 80 62 96 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
            '<path d="M138 88 L158 78 L154 100 Z" fill="%s" stroke="#0a1030" stroke-width="3"/>' % (accent, accent))


def portrait(gid, j, grade):
    top, bottom, suit, accent, tone = PALETTES[gid]
    rim, rim_dark = GRADE_COLORS[grade]
    defs = vgrad("bg", top, bottom) + vgrad("rim", rim, rim_dark)
    body = (
        '<rect x="4" y="4" width="192" height="192" rx="40" fill="url(#rim)"/>'
        '<rect x="14" y="14" width="172" height="172" rx="32" fill="url(#bg)"/>'
        '<circle cx="100" cy="92" r="70" fill="#ffffff" fill-opacity="0.12"/>'
        # shoulders and chest emblem
        '<path d="M36 186 Q40 134 100 128 Q160 134 164 186 Z" fill="%s" stroke="#0a1030" stroke-width="4"/>'
        '<circle cx="100" cy="160" r="12" fill="%s" stroke="#0a1030" stroke-width="3"/>'
        # face
        '<circle cx="100" cy="100" r="36" fill="%s" stroke="#0a1030" stroke-width="4"/>'
        '<circle cx="87" cy="102" r="5" fill="#0a1030"/><circle cx="113" cy="102" r="5" fill="#0a1030"/>'
        '<path d="M88 118 Q100 126 112 118" fill="none" stroke="#0a1030" stroke-width="4" stroke-linecap="round"/>'
        % (suit, accent, tone)
        + headgear(j, suit, accent)
        + '<path d="M30 40 L52 24" stroke="#ffffff" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>'
    )
    return svg(200, 200, body, defs)


# A jigsaw piece on a 160 box: knobs on the top and right, sockets on the left and bottom.
PIECE = ("M30 40 L62 40 Q58 18 80 18 Q102 18 98 40 L130 40 L130 72 Q152 68 152 90 Q152 112 130 108 L130 140 "
         "L98 140 Q102 122 80 122 Q58 122 62 140 L30 140 L30 108 Q48 112 48 90 Q48 68 30 72 Z")


def piece(gid, j, grade):
    top, bottom, suit, accent, _ = PALETTES[gid]
    rim, _ = GRADE_COLORS[grade]
    defs = vgrad("p", top, bottom)
    # Each skin's piece carries its outfit's colour as a stripe, so pieces of one game still tell apart.
    stripe = suit if j % 2 == 0 else accent
    body = ('<path d="%s" transform="translate(0 8)" fill="#03061a" fill-opacity="0.35"/>'
            '<path d="%s" fill="url(#p)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M36 %d L124 %d" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
            '<circle cx="80" cy="90" r="18" fill="%s" stroke="#0a1030" stroke-width="4"/>'
            '<path d="M42 54 L62 48" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>'
            % (PIECE, PIECE, rim, 112 - j * 4, 112 - j * 4, stripe, accent))
    return svg(160, 160, body, defs)


def card():
    defs = vgrad("c", "#ffffff", "#e6edff")
    body = ('<rect x="6" y="16" width="228" height="218" rx="44" fill="#03061a" fill-opacity="0.35"/>'
            '<rect x="6" y="6" width="228" height="218" rx="44" fill="url(#c)"/>'
            '<rect x="14" y="14" width="212" height="202" rx="38" fill="none" stroke="#b9c8ff" stroke-width="5"/>')
    return svg(240, 240, body, defs)


def bar_bg():
    return svg(120, 48, '<rect x="2" y="4" width="116" height="42" rx="21" fill="#03061a" fill-opacity="0.3"/>'
                        '<rect x="2" y="2" width="116" height="40" rx="20" fill="#2a3570"/>'
                        '<rect x="6" y="6" width="108" height="32" rx="16" fill="#1a2250"/>')


def bar_fill():
    defs = vgrad("f", "#8ff0ff", "#19b3e0")
    return svg(108, 32, '<rect x="0" y="0" width="108" height="32" rx="16" fill="url(#f)"/>'
                        '<rect x="10" y="5" width="88" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.5"/>', defs)


def piece_badge():
    return svg(96, 96, '<path d="%s" transform="scale(0.6) translate(0 -10)" fill="#ffd86b" stroke="#d98a10" '
                       'stroke-width="8" stroke-linejoin="round"/>' % PIECE)


def burst(grade):
    """A star burst behind the piece picture; its colour says the grade (the letter is a label on top)."""
    light, dark = GRADE_COLORS[grade]
    defs = ('<radialGradient id="g" cx="50%%" cy="50%%" r="50%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="60%%" stop-color="%s" stop-opacity="0.55"/>'
            '<stop offset="100%%" stop-color="%s" stop-opacity="0"/></radialGradient>' % (light, dark, dark))
    rays = []
    for k in range(12):
        rays.append('<path d="M200 200 L%s Z" fill="%s" fill-opacity="0.35" transform="rotate(%d 200 200)"/>'
                    % ("186 10 L214 10", light, k * 30))
    body = "".join(rays) + '<circle cx="200" cy="200" r="150" fill="url(#g)"/>'
    return svg(400, 400, body, defs)


def grade_badge(grade):
    light, dark = GRADE_COLORS[grade]
    defs = vgrad("b", light, dark)
    return svg(96, 96, '<circle cx="48" cy="52" r="42" fill="#03061a" fill-opacity="0.35"/>'
                       '<circle cx="48" cy="48" r="42" fill="url(#b)" stroke="#ffffff" stroke-width="6"/>', defs)


# ---- game tabs and backgrounds (both redeem screens read them through SkinExchange's btnImgS/btnImgB/img) ----

EMBLEMS = {
    1: "M0 -34 L10 -10 L34 -10 L14 6 L22 32 L0 16 L-22 32 L-14 6 L-34 -10 L-10 -10 Z",            # star
    2: "M0 -36 Q34 -20 26 12 Q16 34 0 36 Q-16 34 -26 12 Q-34 -20 0 -36 Z M0 -30 L0 34",           # leaf
    3: "M-32 -24 L0 0 L-32 24 L-20 24 L12 0 L-20 -24 Z M0 -24 L32 0 L0 24 L12 24 L44 0 L12 -24 Z",  # chevrons
    4: "M-34 14 Q-40 -6 -20 -8 Q-16 -30 6 -26 Q22 -36 30 -14 Q44 -8 36 14 Z",                   # cloud
    5: "M-8 -36 L8 -36 L8 -28 Q28 -20 28 4 Q28 28 8 32 L8 38 L-8 38 L-8 32 Q-28 28 -28 4 Q-28 -20 -8 -28 Z",  # lantern
    6: "M0 -38 L8 -18 L30 -26 L20 -6 L38 4 L18 12 L24 34 L4 22 L-8 38 L-10 18 L-32 22 L-20 4 L-36 -10 L-14 -12 "
       "L-20 -32 Z",                                                                                  # bramble
}


def tab(gid, selected):
    top, bottom, suit, accent, _ = PALETTES[gid]
    defs = vgrad("t", top if selected else "#4a5590", bottom if selected else "#2a3570")
    rim = "#ffd86b" if selected else "#8c9ad8"
    body = ('<rect x="4" y="12" width="232" height="100" rx="36" fill="#03061a" fill-opacity="0.4"/>'
            '<rect x="4" y="4" width="232" height="100" rx="36" fill="url(#t)" stroke="%s" stroke-width="%d"/>'
            '<path d="%s" transform="translate(120 54)" fill="%s" stroke="#0a1030" stroke-width="4" '
            'stroke-linejoin="round"/>' % (rim, 8 if selected else 4, EMBLEMS[gid], accent if selected else "#c9d2ff"))
    return svg(240, 116, body, defs)


def game_bg(gid):
    top, bottom, _, accent, _ = PALETTES[gid]
    defs = vgrad("g", top, "#0b1238") + vgrad("h", bottom, "#0b1238")
    marks = "".join('<path d="%s" transform="translate(%d %d) scale(%0.1f)" fill="%s" fill-opacity="0.12"/>'
                    % (EMBLEMS[gid], x, y, sc, accent)
                    for x, y, sc in ((160, 300, 3.0), (900, 520, 2.2), (260, 1100, 2.6), (860, 1500, 3.4),
                                     (520, 1800, 2.0)))
    body = ('<rect width="1080" height="1920" fill="url(#g)"/>'
            '<path d="M0 1200 Q540 980 1080 1200 L1080 1920 L0 1920 Z" fill="url(#h)" fill-opacity="0.7"/>'
            + marks)
    return svg(1080, 1920, body, defs)


def round_button(fill, mark):
    return svg(120, 120, '<circle cx="60" cy="66" r="52" fill="#060b22" fill-opacity="0.4"/>'
                         '<circle cx="60" cy="60" r="52" fill="%s"/>'
                         '<circle cx="60" cy="60" r="46" fill="none" stroke="#ffffff" stroke-width="5"/>%s'
               % (fill, mark))


BACK_MARK = ('<path d="M70 36 L44 60 L70 84" fill="none" stroke="#ffffff" stroke-width="13" stroke-linecap="round" '
             'stroke-linejoin="round"/>')
INFO_MARK = ('<circle cx="60" cy="38" r="8" fill="#ffffff"/>'
             '<path d="M60 56 L60 86" stroke="#ffffff" stroke-width="13" stroke-linecap="round"/>')


def write(rel, text):
    with open(output(*ROOT, rel + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for gid, _, _, _ in GAMES:
        for j, grade in enumerate(SKIN_GRADES):
            write("UIRes/WZRes/skin/skin_%d_%d" % (gid, j + 1), portrait(gid, j, grade))
            write("UIRes/WZRes/pieces/pieces_%d_%d" % (gid, j + 1), piece(gid, j, grade))
        write("UIRes/WZRes/game_tab_%d" % gid, tab(gid, False))
        write("UIRes/WZRes/game_tab_on_%d" % gid, tab(gid, True))
        write("UIRes/WZRes/game_bg_%d" % gid, game_bg(gid))
    write("Sprites/skin_card", card())
    write("Sprites/skin_caption", svg(160, 96, '<rect x="2" y="2" width="156" height="92" rx="46" fill="#2a3570"/>'
                                              '<rect x="8" y="8" width="144" height="80" rx="40" fill="none" '
                                              'stroke="#8ff0ff" stroke-width="3" stroke-opacity="0.6"/>'))
    write("Sprites/btn_back", round_button("#4fb6ff", BACK_MARK))
    write("Sprites/btn_info", round_button("#ffb21e", INFO_MARK))
    write("Sprites/skin_bar_bg", bar_bg())
    write("Sprites/skin_bar_fill", bar_fill())
    write("Sprites/icon_piece", piece_badge())
    for grade in GRADE_COLORS:
        write("Sprites/grade_burst_" + grade, burst(grade))
        write("Sprites/grade_badge_" + grade, grade_badge(grade))


if __name__ == "__main__":
    main()
