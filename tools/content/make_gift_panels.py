#!/usr/bin/env python3
"""Writes the flying gift and the gift panel templates (UIGift_Rs, UIGift2_Rs) into assets/Resources/UIPrefabs/.
Run after changing a layout here; the JSON files are checked in."""
from make_startup_panels import (NAVY, at, button, image, label, node, outline, panel_root, pill, popup, rect, text,
                                 video_mark, write)


# ---- flying gift ------------------------------------------------------------------------------------------------

def flying_gift():
    p = "UIGift_Rs"
    # The picture is drawn 2.4 times as wide as it looks: it flies turned 66 degrees about its upright axis, which
    # shows it at about 0.41 of its width (and mirrored on the middle leg).
    picture = node("niaoNodeChild", rect((0, 0), (520, 216)), [image("Sprites/gift_fly")])
    # The tap target does not turn with the picture, so it stays the same size all the way.
    gift = button("niao", p, rect((0, 0), (260, 240)), "", [picture], color="#ffffff01")
    gift["active"] = False
    # A rising path: start low on the left, turn on the right, then on the left, and leave over the top right.
    points = [node("startP", rect((-330, -760), (10, 10))), node("endP", rect((330, 0), (10, 10))),
              node("rightPos", rect((-330, 0), (10, 10))), node("endPOut", rect((640, 1100), (10, 10)))]
    fields = {"niaoNode": at("niao"), "niaoNodeChild": at("niaoNodeChild"), "startP": at("startP"), "endP": at("endP"),
              "rightPos": at("rightPos"), "endPOut": at("endPOut")}
    # Over the game screen and the top bar, under every pop-up.
    return panel_root(p, 20, 1, fields, points + [gift], out=0, sibling=3)


# ---- gift panel -------------------------------------------------------------------------------------------------

def gift_panel():
    p = "UIGift2_Rs"
    chest = node("baoXiang", rect((0, 110), (500, 420)),
                 [{"type": "SkeletalAnimation", "skeletonData": "Skeletons/gift_box"}])
    amount = node("countNode", rect((0, -120), (560, 130)), [], [
        node("icon", rect((-170, 0), (120, 120)), [image("Sprites/icon_diamond", preserveAspect=True)]),
        node("willGet", rect((70, 0), (340, 110)), [text("+0", 76, NAVY, 3), outline("#ffffff", 2)]),
    ])
    free = pill("btnClaim", p, (0, -320), "CLAIM", "btn_gold", (560, 150))
    free["children"].append(label("caption", "This gift is free!", 36, rect((0, 112), (620, 60)), NAVY,
                                  font="Font/Normal"))
    paid = button("btnAdClaim", p, rect((0, -320), (560, 150)), "Sprites/btn_green", [
        video_mark((-160, 6), 62),
        label("Text", "CLAIM", 52, rect((50, 6), (320, 110)), shadow=True),
        label("caption", "Watch a video to claim your gift", 36, rect((0, 112), (700, 60)), NAVY,
              font="Font/Normal"),
    ], sliced_border=64)
    close = button("btnClose", p, rect((0, -450), (360, 90)), "", [
        label("Text", "NO THANKS", 40, rect((0, 0), (340, 80)), NAVY, font="Font/Normal")], color="#ffffff01")
    body = [
        node("yan", rect((0, 170), (600, 600)), [image("Sprites/gift_yan")], active=False),
        chest,
        node("zuanShiP", rect((0, 260), (10, 10))),
        amount,
        free,
        paid,
        close,
    ]
    fields = {"willGetText": at("willGet"), "baoXiang": at("baoXiang"),
              "zuanShiP": at("zuanShiP"), "countNode": at("countNode"), "btnAdClaim": at("btnAdClaim"),
              "btnClaim": at("btnClaim"), "yan": at("yan"), "nothanksBtn": at("btnClose")}
    return popup(p, 23, fields, "FREE GIFT", (900, 1080), body)


def main():
    for tree in (flying_gift(), gift_panel()):
        write(tree)


if __name__ == "__main__":
    main()
