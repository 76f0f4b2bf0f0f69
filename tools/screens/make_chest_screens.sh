#!/usr/bin/env bash
# Regenerates the bonus chest screenshots in docs/screens/: a chest mid-opening and its reward panel, with the
# economy forced on (in a real window at the default size). Two levels are played first so the top bar shows the progress.
# usage: tools/screens/make_chest_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screens/window.sh
bin=${1:-build/dev/tintmaze}
lang=${2:-en}
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
echo '{"isWzForceOpen": true}' > "$tmp/economy.json"
common=(--headless --quiet --seed 11 --lang "$lang" --debug-config "$tmp/economy.json" --data-dir "$tmp/data")
"$bin" "${common[@]}" --autoplay 2 > /dev/null
bonus="GameScene(Clone)/UIRoot/MiddleRoot/UIBonus_Rs/content"
cat > "$tmp/run.script" <<SCRIPT
wait 8
open UIBonus_Rs callback
wait 2
screenshot $out/chests_$lang.png
tap $bonus/baoXiangParent/chest0/btnOpen
# at the open place with the lid up, just before the reward panel comes in
frames 74
screenshot $out/chest_opening_$lang.png
wait 2
screenshot $out/chest_reward_$lang.png
SCRIPT
in_window "$bin" "${common[@]}" --script "$tmp/run.script"
echo "chest screens: $lang done"
