#!/usr/bin/env python3
"""Runs every content script of this folder: the panel templates, the tester's menu in the game scene, the
redeem and skin art and myUISJson.json.

  python3 tools/content/make_all.py           rewrites the checked-in files
  python3 tools/content/make_all.py --check   writes into a temporary folder instead and exits 1 naming every
                                              file that differs from the checked-in one (the test suite runs it)
"""
import contextlib
import difflib
import glob
import importlib
import io
import os
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content_out  # noqa: E402

DIFF_LINES = 12  # of each differing file, enough to see where it starts to differ
LINE_WIDTH = 160  # SVG files are one long line each


def scripts():
    return sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(HERE, "make_*.py"))
                  if not p.endswith("make_all.py"))


def run_all(quiet):
    for name in scripts():
        out = io.StringIO()
        with contextlib.redirect_stdout(out if quiet else sys.stdout):
            importlib.import_module(name).main()


def differences(made_root):
    """(relative path, short diff) of every made file that is missing from the repository or differs from it."""
    found = []
    for folder, _, files in os.walk(made_root):
        for file in sorted(files):
            made = os.path.join(folder, file)
            rel = os.path.relpath(made, made_root)
            checked_in = content_out.source(rel)
            with open(made, "rb") as f:
                new = f.read()
            if not os.path.exists(checked_in):
                found.append((rel, "not checked in"))
                continue
            with open(checked_in, "rb") as f:
                old = f.read()
            if old == new:
                continue
            diff = difflib.unified_diff(old.decode("utf-8", "replace").splitlines(),
                                        new.decode("utf-8", "replace").splitlines(), "checked in", "generated",
                                        lineterm="", n=1)
            found.append((rel, "\n".join(line[:LINE_WIDTH] for line in list(diff)[:DIFF_LINES])))
    return sorted(found)


def main():
    if sys.argv[1:] not in ([], ["--check"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if not sys.argv[1:]:
        run_all(quiet=False)
        return 0
    with tempfile.TemporaryDirectory(prefix="tintmaze_content_") as made_root:
        content_out.set_output_root(made_root)
        run_all(quiet=True)
        found = differences(made_root)
    for rel, diff in found:
        print("CONTENT: %s differs from what tools/content makes; run python3 tools/content/make_all.py\n%s"
              % (rel, diff))
    if found:
        return 1
    print("CONTENT: every generated file matches the checked-in one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
