#!/usr/bin/env bash
# Regenerates the gift screenshots in docs/screens/: the flying gift mid-flight on the second level (where the
# top bar sends it) and the gift panel with its chest open, with the economy forced on (in a real window at the default size).
# usage: tools/screens/make_gift_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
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
"$bin" "${common[@]}" --autoplay 1 > /dev/null
cat > "$tmp/run.script" <<SCRIPT
# the second level starts with the gift on its way up; here on its middle leg, the picture mirrored
wait 9.6
expect panel UIGift_Rs open
screenshot $out/gift_flying.png
tap GameScene(Clone)/UIRoot/MainRoot/UIGift_Rs/niao
# the chest open, the amount grown in
wait 2.6
screenshot $out/gift_panel_$lang.png
SCRIPT
in_window "$bin" "${common[@]}" --script "$tmp/run.script"
echo "gift screens: $lang done"
