#!/usr/bin/env bash
# Regenerates docs/screens/choose_game_<lang>.png: the game choice of a first start with the economy forced on,
# two games chosen (in a real window at the default size).
# usage: tools/screens/make_choose_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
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
choose="GameScene(Clone)/UIRoot/MiddleRoot/UIChooseGame_Rs/content"
cat > "$tmp/run.script" <<SCRIPT
wait 8
expect panel UIChooseGame_Rs focused
tap $choose/games/game2/choose/btnGameType
wait 0.5
tap $choose/games/game5/choose/btnGameType
# the chosen frames have faded in and the confirm has turned
wait 1
screenshot $out/choose_game_$lang.png
SCRIPT
in_window "$bin" --headless --quiet --seed 11 --lang "$lang" \
    --debug-config "$tmp/economy.json" --data-dir "$tmp/data" --script "$tmp/run.script"
echo "choose screens: $lang done"
