#!/usr/bin/env bash
# Regenerates every picture in docs/screens/ (and README's two front pictures) in real windows at the default size,
# in the languages the folder keeps. usage: tools/screens/make_all_screens.sh [path/to/tintmaze]
# (default build/dev/tintmaze); a few minutes.
set -euo pipefail
bin=$(realpath "${1:-$(dirname "$0")/../../build/dev/tintmaze}")
cd "$(dirname "$0")"
./make_screens.sh "$bin"
./make_daily_screens.sh "$bin"
for lang in en ar; do
  ./make_chest_screens.sh "$bin" "$lang"
  ./make_choose_screens.sh "$bin" "$lang"
  ./make_reward_screens.sh "$bin" "$lang"
done
for script in make_gift_screens.sh make_guide_screens.sh make_redeem_path_screens.sh make_testmenu_screens.sh \
  make_withdraw_screens.sh; do
  ./"$script" "$bin"
done
