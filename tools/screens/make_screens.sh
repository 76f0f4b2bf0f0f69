#!/usr/bin/env bash
# Regenerates the start-up panel screenshots in docs/screens/ for four languages and two maze screenshots
# (in a real window at the default size), with the economy off so that nothing of it stands in front.
# usage: tools/screens/make_screens.sh [path/to/tintmaze]   (default build/dev/tintmaze)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screens/window.sh
bin=${1:-build/dev/tintmaze}
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
for lang in en ar ja th; do
  cat > "$tmp/run.script" <<SCRIPT
wait 2
screenshot $out/loading_$lang.png
open UIAgree_Rs
wait 1.5
screenshot $out/agree_$lang.png
close UIAgree_Rs
open UISet_Rs
wait 1.5
screenshot $out/settings_$lang.png
close UISet_Rs
open UIFiveStar_Rs
wait 1.5
screenshot $out/rating_$lang.png
close UIFiveStar_Rs
open UIInstructions_Rs
wait 1.5
screenshot $out/instructions_$lang.png
SCRIPT
  in_window "$bin" --headless --quiet --proxy empty --data-dir "$tmp/data-$lang" --lang "$lang" --script "$tmp/run.script"
  echo "screens: $lang done"
done
# Two levels mid-play, a few tiles painted: what the maze colours look like (level 5 after autoplaying 1-4).
printf 'wait 8\nswipe up\nwait 0.6\nswipe right\nwait 0.6\nscreenshot %s\n' "$out/maze_level1.png" > "$tmp/maze1.script"
in_window "$bin" --headless --quiet --proxy empty --data-dir "$tmp/maze1" --seed 3 --script "$tmp/maze1.script"
"$bin" --headless --quiet --proxy empty --data-dir "$tmp/maze5" --seed 5 --autoplay 4 >/dev/null
printf 'wait 8\nswipe down\nwait 0.6\nswipe left\nwait 0.6\nswipe up\nwait 0.6\nscreenshot %s\n' \
  "$out/maze_level5.png" > "$tmp/maze5.script"
in_window "$bin" --headless --quiet --proxy empty --data-dir "$tmp/maze5" --seed 5 --script "$tmp/maze5.script"
echo "screens: maze done"
# The hint arrow and the par caption (--proxy empty: the maze alone, no top bar). Level 3 won at par by the
# hints alone shows its crown; on level 4 the arrow points down, and after a first swipe left it points at restart.
hints() { local n=$1 s=""; for _ in $(seq "$n"); do s+="hint"$'\n'"wait 0.2"$'\n'"swipe hint"$'\n'"wait 0.6"$'\n'; done; printf '%s' "$s"; }
{ printf 'wait 8\n'; hints 3; printf 'wait 4\n'; hints 4; printf 'wait 4\n'; hints 4
  printf 'wait 0.4\nscreenshot %s\nwait 5\n' "$out/par_crown.png"; } > "$tmp/par.script"
in_window "$bin" --headless --quiet --proxy empty --data-dir "$tmp/par" --seed 3 --script "$tmp/par.script"
printf 'wait 8\nhint\nwait 0.5\nscreenshot %s\nswipe left\nwait 1\nhint\nwait 0.5\nscreenshot %s\n' \
  "$out/hint_arrow.png" "$out/hint_restart.png" > "$tmp/hint.script"
in_window "$bin" --headless --quiet --proxy empty --data-dir "$tmp/par" --seed 3 --script "$tmp/hint.script"
echo "screens: hint and par done"
