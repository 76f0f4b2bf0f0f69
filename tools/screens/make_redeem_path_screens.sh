#!/usr/bin/env bash
# Regenerates docs/screens/redeem_path_*.png: one screenshot per screen of a new player's redeem path, in one run
# with the economy and the tester's buttons forced on (in a real window at the default size): the game choice, the big gift,
# the guide's first and third steps, the player-ID panel, the order confirmation, and the withdraw panel with the
# order red, yellow and green. The same path as the redeem path e2e test.
# usage: tools/screens/make_redeem_path_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screens/window.sh
bin=${1:-build/dev/tintmaze}
lang=${2:-en}
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
echo '{"isWzForceOpen": true, "isTestForceBtn": true}' > "$tmp/debug.json"
ui="GameScene(Clone)/UIRoot"
choose="$ui/MiddleRoot/UIChooseGame_Rs/content"
guide="$ui/TipRoot/UIGuide_Rs"
menu="$ui/TestUi_Rs/body/content/parent"
panel="$ui/MainRoot/UIWithdraw_Rs/content"
page="$panel/pageParent/page/scroll/Viewport/Content"
rows="$page/orders"
id="$ui/MiddleRoot/UIEnterID_Rs/content"
shot() { echo "screenshot $out/redeem_path_$1_$lang.png"; }
repeat() {  # repeat N LINE
    for _ in $(seq "$1"); do echo "$2"; echo "wait 0.3"; done
}
{
    echo "wait 8"
    echo "tap $choose/games/game1/choose/btnGameType"
    echo "wait 1"
    shot 1_choice
    echo "tap $choose/btnContent/btnSunmit"
    echo "wait 1.5"
    shot 2_gift
    echo "tap $ui/MiddleRoot/UIDiamond_Rs/content/btnClaim"
    echo "wait 8"
    shot 3_guide_top
    echo "tap $guide/content/zuanShi"
    echo "wait 1"
    echo "tap $guide/mask"
    echo "wait 0.5"
    shot 4_guide_redeem
    repeat 3 "tap $guide/mask"
    echo "tap $guide/content/btnBack"
    echo "wait 1.5"
    for _ in 1 2 3; do echo "hint"; echo "swipe hint"; echo "wait 1"; done
    echo "wait 5"
    echo "tap $ui/MiddleRoot/UIDiamondMore_Rs/content/btnMore"
    echo "wait 10"
    echo "tap $ui/TestUi_Rs/strip/btnTest"
    echo "wait 0.5"
    echo "type $menu/添加钻石/Input 6500"
    echo "tap $menu/添加钻石/添加钻石"
    echo "wait 3"
    echo "tap $ui/MainRoot/UIGameTop_Rs/topNode/zuanShi"
    echo "wait 1.5"
    echo "tap $panel/btnParent/btnGameOne"
    echo "wait 1"
    echo "tap $page/diamondNode/card/btnChange"
    echo "wait 1.5"
    echo "type $id/input PX-4417"
    echo "wait 0.5"
    shot 5_player_id
    echo "tap $id/btnSubmit"
    echo "wait 2"
    shot 6_order_tip
    echo "tap $ui/MiddleRoot/UIOrderTip_Rs/content/btnOk"
    echo "wait 1.5"
    repeat 4 "tap $rows/order_red/addRedAdCount"
    echo "wait 1.2"
    shot 7_order_red
    repeat 6 "tap $rows/order_red/addRedAdCount"
    echo "wait 1.2"
    echo "advert next reward"
    echo "tap $rows/order_yellow/btnAdSub"
    echo "wait 3"
    shot 8_order_yellow
    repeat 5 "tap $rows/order_yellow/addYellowTime"
    echo "clock +1d"
    echo "wait 1.2"
    shot 9_order_green
    echo "expect node $rows/order_green active"
} > "$tmp/path.script"
in_window "$bin" --headless --quiet --seed 5 --lang "$lang" --data-dir "$tmp/data" \
    --clock 2026-12-23T09:00:00 --debug-config "$tmp/debug.json" --script "$tmp/path.script"
echo "redeem path screens: $lang done"
