#!/usr/bin/env python3
"""Writes assets/StreamingAssets/myUISJson.json from the tables in this folder.

Edit the texts_*.py tables, then run:  python3 tools/content/make_config.py
"""
import glob
import importlib
import json
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from texts_games import GAMES, SKIN_CONTENT, SKIN_GRADES, SKINS  # noqa: E402
from texts_fixed import FIXED_TEXTS  # noqa: E402
from texts_ui import UI_TEXTS  # noqa: E402
from content_out import output  # noqa: E402


def panel_texts():
    """Texts of one group of panels live in their own texts_panel_<group>.py (a TEXTS list shaped as UI_TEXTS),
    so groups of panels can grow side by side."""
    here = os.path.dirname(os.path.abspath(__file__))
    rows = []
    for path in sorted(glob.glob(os.path.join(here, "texts_panel_*.py"))):
        rows += importlib.import_module(os.path.splitext(os.path.basename(path))[0]).TEXTS
    return rows


LANG_COLUMNS = ["English", "Portuguese", "Malaysian", "Indonesia", "Thailand", "Vietnam", "Spanish", "Russian",
                "French", "German", "Hindi", "Japanese", "Korean", "Turkish", "Arabic", "Filipino"]

OUT = ("assets", "StreamingAssets", "myUISJson.json")

BANDS = ["0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"]
# Weights of the five skins of a game (S, A, A, B, B) per band: the closer the diamond goal, the more the
# draws lean to the cheap B skins, so progress stays visible while the big prize stays rare.
BAND_WEIGHTS = [
    [10, 20, 20, 25, 25],
    [8, 18, 18, 28, 28],
    [6, 16, 16, 31, 31],
    [5, 15, 15, 32, 33],
    [4, 12, 12, 36, 36],
    [3, 10, 10, 38, 39],
    [2, 8, 8, 41, 41],
]

# Portion sizes are binary fractions so piece counts add up exactly; the smallest one lets a skin end
# within 0.1 of its completing count (a portion that would reach it is dropped).
PRODUCE = "4,2,1,0.5,0.25,0.0625"
PRODUCE_BANDS = ["15,35,35,15,0,0", "0,20,40,30,10,0", "0,0,25,40,25,10", "0,0,0,20,40,40"]
GRADE_RANGES = {"S": "0,50,80,95,100", "A": "0,40,60,70,75", "B": "0,25,40,46,50"}


def language_row(english, translations, key):
    if len(translations) != len(LANG_COLUMNS) - 1:
        raise SystemExit("wrong number of translations for %r" % key)
    return dict(zip(LANG_COLUMNS, [english] + list(translations)))


def main():
    language = {}

    def add_text(key, translations, english=None):
        if key in language:
            raise SystemExit("duplicate text key %r" % key)
        language[key] = language_row(key if english is None else english, translations, key)

    games = {}
    for gid, name, amount, priority in GAMES:
        games[str(gid)] = {
            "id": gid,
            "CNName": name,
            "img": "game_bg_%d" % gid,
            "btnImgS": "game_tab_%d" % gid,
            "btnImgB": "game_tab_on_%d" % gid,
            "chooseGameImg": "game_%d" % gid,
            "moneyImgS": "money_%d" % gid,
            "moneyImgBig": "money_big_%d" % gid,
            "tiXianIcon": "pack_%d" % gid,
            "tiXianIconB": "pack_big_%d" % gid,
            "duiRat": amount,
            "priority": priority,
        }
        add_text(name, [name] * (len(LANG_COLUMNS) - 1))

    skins = {}
    for gid, _, _, _ in GAMES:
        for j, (title, translations) in enumerate(SKINS[gid]):
            content = ""
            if j == 0:
                content, content_tr = SKIN_CONTENT[gid]
                add_text(content, content_tr)
            skins[title] = {
                "title": title,
                "img": "skin_%d_%d" % (gid, j + 1),
                "content": content,
                "type": gid,
                "piecesImg": "pieces_%d_%d" % (gid, j + 1),
                "grade": SKIN_GRADES[j],
            }
            add_text(title, translations)

    weights = {}
    for i, band in enumerate(BANDS):
        weights[band] = {
            "rat": band,
            "arr_int": BAND_WEIGHTS[i],
            "arr2_int": BAND_WEIGHTS[min(i + 1, len(BANDS) - 1)],
            "arr3_int": BAND_WEIGHTS[min(i + 2, len(BANDS) - 1)],
        }

    production = {}
    for grade, ranges in GRADE_RANGES.items():
        production[grade] = {"grade": grade, "arrRang": ranges, "arr_string": PRODUCE_BANDS, "arrProduce": PRODUCE}

    # The simulated queue shrinks by about a fifth a day, from 9980 on the first day to a few dozen after a month.
    queue = {}
    for day in range(31):
        queue[str(day)] = {"day": day, "queue1": int(round(9975 * 0.82 ** day)) + 5}

    for key, translations in FIXED_TEXTS + UI_TEXTS + panel_texts():
        add_text(key, translations)

    config = {
        "SkinExchange": games,
        "SkinExchangeKeyList": [g[0] for g in GAMES],
        "SkinExchangeChild": skins,
        "SkinExchangeChildKeyList": list(skins.keys()),
        "SkinWeight": weights,
        "SkinWeightKeyList": BANDS,
        "SkinProductionWeight": production,
        "SkinProductionWeightKeyList": list(GRADE_RANGES.keys()),
        "queue": queue,
        "queueKeyList": [int(d) for d in queue.keys()],
        "language": language,
        "languageKeyList": list(language.keys()),
    }
    out = output(*OUT)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(config, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote %s: %d games, %d skins, %d text keys" % (out, len(games), len(skins), len(language)))


if __name__ == "__main__":
    main()
