#!/usr/bin/env python3
"""Draws the redeem screens' art as SVG into assets/Resources/UIRes/WZRes/: per outside game its currency icons and
pack pictures (the names the SkinExchange rows give), and the withdraw panel's own pieces. The games' tabs and
backgrounds, shared with the skin screen, come from make_skin_art.py. Run after changing a drawing here; the SVG
files are checked in.
nanosvg draws no <text> and needs gradients in percentages, so every label lives in the templates instead."""
from content_out import output

ROOT = ("assets", "Resources", "UIRes", "WZRes")

# Per game: top and bottom of its backdrop, the currency's light and dark tone, and its emblem.
GAMES = {
    1: ("#3b2f8f", "#120c3a", "#ffe27a", "#e0a21c", "star"),
    2: ("#6fae4a", "#2c4a1c", "#9cf07a", "#2f9a3c", "leaf"),
    3: ("#e0405a", "#6e1030", "#ffd2d8", "#d62a4a", "wheel"),
    4: ("#7fd0ff", "#2e7fd6", "#e8f7ff", "#3a9be8", "cloud"),
    5: ("#ff9a4a", "#7a2e6a", "#ffe0a0", "#ff8a2a", "lantern"),
    6: ("#b45ad6", "#3a1258", "#f0b8ff", "#9a36c8", "berry"),
}


def emblem(kind, cx, cy, s, fill, stroke):
    """The game's sign in a box of size s centred on (cx, cy)."""
    def p(x, y):
        return "%.1f %.1f" % (cx + (x - 50) * s / 100.0, cy + (y - 50) * s / 100.0)
    w = max(2.0, s / 22.0)
    common = 'fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (fill, stroke, w)
    if kind == "star":
        pts = [(50, 6), (62, 38), (96, 39), (69, 60), (79, 93), (50, 73), (21, 93), (31, 60), (4, 39), (38, 38)]
        return '<path d="M%s Z" %s/>' % (" L".join(p(x, y) for x, y in pts), common)
    if kind == "leaf":
        return ('<path d="M%s Q%s %s Q%s %s Z" %s/><path d="M%s L%s" stroke="%s" stroke-width="%.1f" '
                'stroke-linecap="round" fill="none"/>' % (p(14, 86), p(10, 10), p(86, 14), p(90, 90), p(14, 86),
                                                          common, p(22, 78), p(70, 30), stroke, w))
    if kind == "wheel":
        r = s * 0.44
        spokes = "".join('<path d="M%s L%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>' %
                         (p(50, 50), p(x, y), stroke, w) for x, y in ((50, 18), (78, 66), (22, 66)))
        return ('<circle cx="%.1f" cy="%.1f" r="%.1f" %s/><circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" '
                'stroke="%s" stroke-width="%.1f"/>%s<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' %
                (cx, cy, r, common, cx, cy, r * 0.72, stroke, w, spokes, cx, cy, r * 0.16, stroke))
    if kind == "cloud":
        return ('<path d="M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Z" %s/><path d="M%s L%s L%s L%s" fill="none" '
                'stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>' %
                (p(18, 70), p(4, 52), p(24, 44), p(26, 20), p(52, 28), p(72, 14), p(80, 40), p(98, 46), p(86, 70),
                 p(52, 76), p(18, 70), common, p(54, 60), p(44, 80), p(56, 80), p(46, 98), stroke, w * 1.4))
    if kind == "lantern":
        return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>'
                '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                '<path d="M%s L%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>' %
                (cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.66, s * 0.22, common,
                 cx - s * 0.22, cy - s * 0.42, s * 0.44, s * 0.12, s * 0.05, stroke,
                 cx - s * 0.22, cy + s * 0.34, s * 0.44, s * 0.1, s * 0.05, stroke,
                 p(50, 26), p(50, 74), stroke, w))
    # berry: a cluster of drupelets under a leaf
    dots = [(38, 46), (62, 46), (50, 62), (30, 66), (70, 66), (50, 82), (40, 80), (60, 80)]
    parts = "".join('<circle cx="%s" cy="%s" r="%.1f" %s/>' % (tuple(p(x, y).split()) + (s * 0.14, common))
                    for x, y in dots)
    return parts + '<path d="M%s Q%s %s Q%s %s Z" fill="#6fd06a" stroke="%s" stroke-width="%.1f"/>' % (
        p(50, 34), p(30, 4), p(50, 12), p(70, 4), p(50, 34), stroke, w)


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n' %
            (w, h, w, h, "<defs>%s</defs>" % defs if defs else "", body))


def vgrad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def coin(size, light, dark, kind):
    c = size / 2.0
    body = ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#000000" fill-opacity="0.25"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#c)" stroke="%s" stroke-width="%.1f"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
            'stroke-width="%.1f"/>' % (c, c + size * 0.04, size * 0.44, c, c, size * 0.44, dark, size * 0.05, c, c,
                                       size * 0.34, size * 0.025))
    body += emblem(kind, c, c, size * 0.46, "#ffffff", dark)
    body += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" fill-opacity="0.35"/>' % (
        c - size * 0.12, c - size * 0.2, size * 0.16, size * 0.07)
    return svg(size, size, body, vgrad("c", light, dark))


def pack(size, light, dark, kind, top, bottom):
    """A crate of the game's currency: coins spilling over a box in the game's colours."""
    s = size / 100.0
    box = ('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="url(#b)" stroke="#0a1030" '
           'stroke-opacity="0.5" stroke-width="%.1f"/>' % (14 * s, 52 * s, 86 * s, 52 * s, 80 * s, 94 * s, 20 * s,
                                                          94 * s, 2.5 * s))
    band = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" fill-opacity="0.9"/>' % (
        44 * s, 52 * s, 12 * s, 42 * s, light)
    coins = ""
    for cx, cy, r in ((34, 44, 16), (66, 44, 16), (50, 34, 18)):
        coins += ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#c)" stroke="%s" stroke-width="%.1f"/>' %
                  (cx * s, cy * s, r * s, dark, 2.2 * s))
        coins += emblem(kind, cx * s, cy * s, r * 1.1 * s, "#ffffff", dark)
    shine = '<path d="M%.1f %.1f L%.1f %.1f" stroke="#ffffff" stroke-opacity="0.5" stroke-width="%.1f" ' \
            'stroke-linecap="round"/>' % (22 * s, 60 * s, 24 * s, 84 * s, 3 * s)
    return svg(size, size, coins + box + band + shine, vgrad("c", light, dark) + vgrad("b", top, bottom))


def panel_pieces():
    """The withdraw panel's own pieces, in the palette of the rest of the game."""
    navy = "#2a3570"
    pieces = {
        "veil": svg(64, 64, '<rect width="64" height="64" fill="url(#v)"/>',
                    '<linearGradient id="v" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" '
                    'stop-color="#0a1030" stop-opacity="0.55"/><stop offset="100%" stop-color="#0a1030" '
                    'stop-opacity="0.2"/></linearGradient>'),
        "row_card": svg(160, 160, '<rect x="4" y="10" width="152" height="146" rx="40" fill="#03061a" '
                                  'fill-opacity="0.35"/><rect x="4" y="4" width="152" height="146" rx="40" '
                                  'fill="#ffffff"/><rect x="10" y="10" width="140" height="134" rx="34" fill="none" '
                                  'stroke="#dfe5fb" stroke-width="4"/>'),
        "row_stripe": svg(28, 40, '<rect x="0" y="0" width="28" height="40" rx="12" fill="#ffffff"/>'),
        "row_well": svg(120, 120, '<rect x="2" y="2" width="116" height="116" rx="36" fill="#eef2ff" '
                                  'stroke="#d3dbf6" stroke-width="4"/>'),
        "input_frame": svg(120, 120, '<rect x="3" y="3" width="114" height="114" rx="36" fill="#f4f7ff" '
                                     'stroke="#8f9ee0" stroke-width="6"/>'),
        "bar_red": svg(120, 32, '<rect x="0" y="0" width="120" height="32" rx="16" fill="url(#r)"/>'
                                '<rect x="8" y="4" width="104" height="8" rx="4" fill="#ffffff" fill-opacity="0.4"/>',
                       vgrad("r", "#ff8a96", "#e03a50")),
        "arrow": svg(64, 48, '<path d="M4 16 L36 16 L36 4 L60 24 L36 44 L36 32 L4 32 Z" fill="#ffb21e" '
                             'stroke="#b86a00" stroke-width="3" stroke-linejoin="round"/>'),
        "coin_halo": svg(190, 190, '<circle cx="95" cy="95" r="90" fill="url(#h)"/>',
                         '<radialGradient id="h" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#ffe9a8"/>'
                         '<stop offset="100%" stop-color="#ffe9a8" stop-opacity="0"/></radialGradient>'),
        "icon_clock": svg(50, 50, '<circle cx="25" cy="25" r="21" fill="#ffffff" stroke="%s" stroke-width="5"/>'
                                  '<path d="M25 13 L25 26 L34 31" stroke="%s" stroke-width="5" fill="none" '
                                  'stroke-linecap="round" stroke-linejoin="round"/>' % (navy, navy)),
        "icon_video": svg(60, 50, '<rect x="3" y="8" width="40" height="34" rx="8" fill="#ffffff"/>'
                                  '<path d="M45 18 L57 10 L57 40 L45 32 Z" fill="#ffffff"/>'
                                  '<path d="M18 17 L30 25 L18 33 Z" fill="#2d9b52"/>'),
        "icon_level": svg(64, 64, '<path d="M10 58 L10 10 M10 12 L52 12 L42 24 L52 36 L10 36" stroke="%s" '
                                  'stroke-width="6" fill="#ffb21e" stroke-linejoin="round" stroke-linecap="round"/>'
                                  % navy),
        "icon_diamond_small": svg(64, 64, '<path d="M12 22 L22 8 L42 8 L52 22 L32 58 Z" fill="#4fd6ff" '
                                          'stroke="#1b6fb8" stroke-width="4" stroke-linejoin="round"/>'
                                          '<path d="M12 22 L52 22 M22 8 L32 22 L42 8 M32 22 L32 58" '
                                          'stroke="#1b6fb8" stroke-width="3" fill="none"/>'),
    }
    return pieces


def write(rel, content):
    with open(output(*ROOT, rel), "w", encoding="utf-8") as f:
        f.write(content)


def main():
    for gid, (top, bottom, light, dark, kind) in GAMES.items():
        write("money/money_%d.svg" % gid, coin(60, light, dark, kind))
        write("money/money_big_%d.svg" % gid, coin(150, light, dark, kind))
        write("tiXian/pack_%d.svg" % gid, pack(130, light, dark, kind, top, bottom))
        write("tiXian/pack_big_%d.svg" % gid, pack(260, light, dark, kind, top, bottom))
    for name, content in panel_pieces().items():
        write("withdraw/%s.svg" % name, content)


if __name__ == "__main__":
    main()
