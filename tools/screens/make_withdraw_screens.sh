#!/usr/bin/env bash
# Regenerates the redeem screenshots in docs/screens/ with the economy forced on (in a real window at the default size): the
# player-ID panel, the order confirmation, and the withdraw panel with a red, a yellow and a green order.
# A first run places three orders through the real buttons and moves two on with the debug buttons; the second
# run opens the panel on that record without the debug buttons.
# usage: tools/screens/make_withdraw_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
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
echo '{"isWzForceOpen": true}' > "$tmp/economy.json"
common=(--headless --quiet --seed 5 --lang "$lang" --data-dir "$tmp/data")
root="GameScene(Clone)/UIRoot"
panel="$root/MainRoot/UIWithdraw_Rs/content"
page="$panel/pageParent/page/scroll/Viewport/Content"
rows="$page/orders"
pop="$root/MiddleRoot"
# One order through the real buttons: the first tab's page, its diamond redeem, the ID and the confirmation.
order() {
    cat <<SCRIPT
tap $page/diamondNode/card/btnChange
wait 1.5
type $pop/UIEnterID_Rs/content/input 20261223
tap $pop/UIEnterID_Rs/content/btnSubmit
wait 2
tap $pop/UIOrderTip_Rs/content/btnOk
wait 1.5
SCRIPT
}
repeat() {  # repeat N LINE: the newest order's row comes first, so its buttons are the ones found
    for _ in $(seq "$1"); do echo "$2"; echo "wait 0.3"; done
}
{
    # a build with the game choice asks for it first; closing it leaves the default choice to the panel
    echo "wait 8"
    echo "close UIChooseGame_Rs"
    echo "wait 8"
    echo "reward diamond 30000"
    echo "wait 5"
    echo "tap $root/MainRoot/UIGameTop_Rs/topNode/zuanShi"
    echo "wait 1.5"
    echo "tap $panel/btnParent/btnGameOne"
    echo "wait 1"
    order
    repeat 10 "tap $rows/order_red/addRedAdCount"
    echo "wait 1.2"
    repeat 5 "tap $rows/order_yellow/addYellowTime"
    echo "wait 1.2"
    order
    repeat 10 "tap $rows/order_red/addRedAdCount"
    echo "wait 1.2"
    echo "tap $rows/order_yellow/addYellowTime"
    echo "wait 1.2"
    echo "tap $page/diamondNode/card/btnChange"
    echo "wait 1.5"
    echo "type $pop/UIEnterID_Rs/content/input 20261223"
    echo "wait 0.5"
    echo "screenshot $out/enter_id_$lang.png"
    echo "tap $pop/UIEnterID_Rs/content/btnSubmit"
    echo "wait 2"
    echo "screenshot $out/order_tip_$lang.png"
    echo "tap $pop/UIOrderTip_Rs/content/btnOk"
    echo "wait 1.5"
    repeat 3 "tap $rows/order_red/addRedAdCount"
    echo "wait 1.2"
    echo "expect data gameData.zuanShi = 0"
} > "$tmp/setup.script"
in_window "$bin" "${common[@]}" --clock 2026-12-23T09:00:00 \
    --debug-config "$tmp/debug.json" \
    --script "$tmp/setup.script"
# the second start meets the economy guide (a choice, the guide not done); it is put away for the pictures
cat > "$tmp/show.script" <<SCRIPT
wait 16
close UIGuide_Rs
wait 0.5
tap $root/MainRoot/UIGameTop_Rs/topNode/zuanShi
wait 1.5
tap $panel/btnParent/btnGameOne
wait 1
drag $page/coinNode 0 330 30
wait 2
screenshot $out/withdraw_$lang.png
SCRIPT
# An hour and a half later, so the red order's time has run on.
in_window "$bin" "${common[@]}" --clock 2026-12-23T10:30:00 \
    --debug-config "$tmp/economy.json" \
    --script "$tmp/show.script"
echo "withdraw screens: $lang done"
