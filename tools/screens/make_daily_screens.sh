#!/usr/bin/env bash
# Regenerates the daily level's screenshots in docs/screens/ (in a real window at the default size): its card
# over the first level, and the card after a win with the shared line copied, in English and Arabic; and the two
# front pictures of README (level 1 mid-play, English and Arabic).
# usage: tools/screens/make_daily_screens.sh [path/to/tintmaze]   (default build/dev/tintmaze)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screens/window.sh
bin=${1:-build/dev/tintmaze}
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
clock=2027-01-04T09:00:00
# The date's par, so the script follows the hints exactly that many times.
par=$("$bin" --headless --quiet --proxy empty --clock "$clock" --data-dir "$tmp/probe" --frames 1 --dump-state |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["daily"]["par"])')
for lang in en ar; do
  {
    printf 'wait 9\n'
    printf 'tap GameScene(Clone)/UIRoot/MainRoot/GameScene/topNode/btnDaily\nwait 2\nscreenshot %s\n' "$out/daily_card_$lang.png"
    printf 'key enter\nwait 3\n'
    for _ in $(seq "$par"); do printf 'hint\nwait 0.2\nswipe hint\nwait 1.2\n'; done
    printf 'wait 4\ntap GameScene(Clone)/UIRoot/MiddleRoot/UIDaily_Rs/content/btnShare\nwait 1\nscreenshot %s\n' \
      "$out/daily_won_$lang.png"
  } > "$tmp/daily.script"
  in_window "$bin" --quiet --proxy empty --clock "$clock" --lang "$lang" --data-dir "$tmp/daily-$lang" \
    --script "$tmp/daily.script"
  printf 'wait 9\nswipe up\nwait 0.6\nswipe right\nwait 0.6\nscreenshot %s\n' "docs/screen_$lang.png" > "$tmp/front.script"
  in_window "$bin" --quiet --proxy empty --seed 3 --lang "$lang" --data-dir "$tmp/front-$lang" \
    --script "$tmp/front.script"
  echo "daily screens: $lang done"
done
