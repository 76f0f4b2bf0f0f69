#!/usr/bin/env bash
# Regenerates docs/screens/test_menu_<lang>.png: the tester's menu open over the game screen, with numbers typed
# into two rows (one of them pressed, so its button shows the number) and the keys' choice moved once.
# usage: tools/screens/make_testmenu_screens.sh [path/to/tintmaze] [lang]   (default build/dev/tintmaze, en)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screens/window.sh
bin=${1:-build/dev/tintmaze}
lang=${2:-en}
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
echo '{"isTestForceBtn": true}' > "$tmp/test.json"
menu='GameScene(Clone)/UIRoot/TestUi_Rs'
rows="$menu/body/content/parent"
cat > "$tmp/run.script" <<SCRIPT
wait 8
tap $menu/strip/btnTest
wait 0.5
type $rows/添加钻石/Input 500
tap $rows/添加钻石/添加钻石
wait 3
tap $menu/strip/btnTest
wait 0.5
type $rows/选关/Input 12
key down
wait 0.3
screenshot $out/test_menu_$lang.png
SCRIPT
in_window "$bin" --headless --quiet --seed 5 --lang "$lang" \
    --debug-config "$tmp/test.json" --data-dir "$tmp/data" --script "$tmp/run.script"
echo "test menu screen: $lang done"
