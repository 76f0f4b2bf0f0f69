#!/usr/bin/env bash
# Regenerates the economy guide's screenshots in docs/screens/: step 1 on the top bar's diamond counter and step 3
# on the withdraw panel's diamond redeem, with the economy forced on (in a real window at the default size).
# usage: tools/screens/make_guide_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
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
common=(--headless --quiet --seed 5 --lang "$lang" --debug-config "$tmp/economy.json" --data-dir "$tmp/data")
guide="GameScene(Clone)/UIRoot/TipRoot/UIGuide_Rs"
choose="GameScene(Clone)/UIRoot/MiddleRoot/UIChooseGame_Rs/content"
# A new player: the game choice, then the big gift, whose claim hands over to the guide.
cat > "$tmp/run.script" <<SCRIPT
wait 8
tap $choose/games/game1/choose/btnGameType
wait 0.5
tap $choose/btnContent/btnSunmit
wait 3
tap GameScene(Clone)/UIRoot/MiddleRoot/UIDiamond_Rs/content/btnClaim
wait 8
expect panel UIGuide_Rs open
screenshot $out/guide_step1_$lang.png
tap $guide/content/zuanShi
wait 1.5
tap $guide/mask
wait 0.5
screenshot $out/guide_step3_$lang.png
SCRIPT
in_window "$bin" "${common[@]}" --script "$tmp/run.script"
echo "guide screens: $lang done"
