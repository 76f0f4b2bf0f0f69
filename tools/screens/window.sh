# Sourced by the make_*_screens.sh scripts: runs the game for its screenshots in a real window at the default
# size, as a player's first start opens it on a 1280×1024 screen (Xvfb, whatever display the caller has, so the
# pictures are the same on every machine), not off-screen. `--headless` is dropped from the arguments; a run that
# takes no screenshot (autoplay to reach a level) may stay headless for speed by calling the binary directly.
#   in_window BIN ARGS...   runs BIN ARGS in a real window; the scripts' screenshots are what the window shows
in_window() {
  local bin=$1
  shift
  local args=()
  for a in "$@"; do [ "$a" = "--headless" ] || args+=("$a"); done
  env -u SDL_VIDEODRIVER -u LP_NUM_THREADS SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "${args[@]}"
}
