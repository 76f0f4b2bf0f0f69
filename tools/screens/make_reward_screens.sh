#!/usr/bin/env bash
# Regenerates the reward screenshots in docs/screens/: a diamond burst in flight and the top bar with balances,
# with the economy forced on (in a real window at the default size). Two levels are played first so the progress bar shows.
# usage: tools/screens/make_reward_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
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
cat > "$tmp/run.script" <<SCRIPT
wait 8
reward coin 10000 fast
wait 2
reward diamond 150
# the icons have scattered and are on their way to the counter
frames 72
screenshot $out/reward_burst_$lang.png
wait 3
screenshot $out/topbar_$lang.png
SCRIPT
in_window "$bin" "${common[@]}" --script "$tmp/run.script"
echo "reward screens: $lang done"
