#!/usr/bin/env python3
"""The installed game, as a player gets it: install the build into a temporary prefix, move the tree elsewhere,
play three levels headless from another folder with a home of its own, and check where things went; then
validate the desktop entry, the AppStream data and the manual page against --help."""
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print("install test: " + message, file=sys.stderr)
    sys.exit(1)


def snapshot(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            files[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return files


def run(cmd, **kw):
    result = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        fail(f"{' '.join(cmd)} exited {result.returncode}:\n{result.stdout}\n{result.stderr}")
    return result.stdout


def main():
    build_dir, version = sys.argv[1], sys.argv[2]
    for tool in ("desktop-file-validate", "appstreamcli"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (tools/deps.sh installs it)")
    with tempfile.TemporaryDirectory(prefix="tm-install-") as tmp:
        prefix = os.path.join(tmp, "prefix")
        run(["cmake", "--install", build_dir, "--prefix", prefix, "--component", "game"])
        # A tree unpacked or moved anywhere must still find its assets.
        moved = os.path.join(tmp, "moved", "usr")
        os.makedirs(os.path.dirname(moved))
        shutil.move(prefix, moved)
        before = snapshot(moved)
        game = os.path.join(moved, "games", "tintmaze")

        home, elsewhere = os.path.join(tmp, "home"), os.path.join(tmp, "elsewhere")
        os.makedirs(home)
        os.makedirs(elsewhere)
        env = {k: v for k, v in os.environ.items() if k not in ("TINTMAZE_ASSETS", "XDG_DATA_HOME")}
        env.update(HOME=home, SDL_AUDIODRIVER="dummy")
        out = run([game, "--headless", "--quiet", "--autoplay", "3", "--dump-state"], cwd=elsewhere, env=env)
        dump = json.loads(out[out.index("\n{") + 1:] if not out.startswith("{") else out)
        if dump.get("level") != 3:
            fail(f"three autoplayed levels left level {dump.get('level')}, expected 3")

        saves = os.path.join(home, ".local", "share", "tintmaze")
        if not os.path.isfile(os.path.join(saves, "prefs.sqlite")):
            fail(f"no preference store under {saves}")
        with open(os.path.join(saves, "tintmaze.log"), encoding="utf-8") as log:
            expected = f"BOOT: assets from '{os.path.join(moved, 'share', 'games', 'tintmaze')}'"
            if expected not in log.read():
                fail(f"the log does not say '{expected}': the game did not use its own installed assets")
        after = snapshot(moved)
        if after != before:
            changed = sorted(set(after.items()) ^ set(before.items()))
            fail(f"the game wrote into its install tree: {changed[:5]}")
        if os.listdir(elsewhere):
            fail(f"the game wrote into its working folder: {os.listdir(elsewhere)}")

        printed = run([game, "--version"]).strip()
        if printed != f"tintmaze {version}":
            fail(f"--version printed '{printed}', the project version is {version}")

        desktop = os.path.join(moved, "share", "applications", "net.tintmaze.Tintmaze.desktop")
        metainfo = os.path.join(moved, "share", "metainfo", "net.tintmaze.Tintmaze.metainfo.xml")
        run(["desktop-file-validate", desktop])
        run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        with open(metainfo, encoding="utf-8") as f:
            if f'<release version="{version}"' not in f.read():
                fail(f"the metainfo's release is not {version}")
        for size in ("48x48", "64x64", "128x128", "256x256"):
            icon = os.path.join(moved, "share", "icons", "hicolor", size, "apps", "net.tintmaze.Tintmaze.png")
            if not os.path.isfile(icon):
                fail(f"no {size} icon")

        # help2man writes each "-" of an option as "\-".
        with gzip.open(os.path.join(moved, "share", "man", "man6", "tintmaze.6.gz"), "rt") as f:
            manual = f.read().replace("\\-", "-")
        options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", run([game, "--help"]))))
        missing = [o for o in options if o not in manual]
        if len(options) < 10 or missing:
            fail(f"the manual page lacks options --help prints: {missing} (of {options})")
    print("install test: passed")


if __name__ == "__main__":
    main()
