#!/usr/bin/env bash
# Regenerates every picture in docs/screens/ (and README's two front pictures) in real windows at the default size.
# usage: tools/screens/make_all_screens.sh [path/to/tintmaze]   (default build/dev/tintmaze); a few minutes
set -euo pipefail
cd "$(dirname "$0")"
bin=$(realpath "${1:-../../build/dev/tintmaze}")
for script in make_screens.sh make_daily_screens.sh make_chest_screens.sh make_choose_screens.sh make_gift_screens.sh \
  make_guide_screens.sh make_redeem_path_screens.sh make_reward_screens.sh make_testmenu_screens.sh \
  make_withdraw_screens.sh; do
  ./"$script" "$bin"
done
