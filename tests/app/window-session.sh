# Shared by the window tests (sourced, not run): a virtual X display, the game in a window on it,
# and the game's close. The caller sets `name` (its messages' prefix) and `out` (its folder).

# Checks the tools, takes a free display number from FIRST..FIRST+59 and starts a display of
# WIDTHxHEIGHT on it; stops both the game and the display when the test exits.
window_display() {
  local first=$1 size=$2 n
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  display=""
  for n in $(seq "$first" $((first + 59))); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "$name: no free display number"; exit 1; }
  export DISPLAY=$display
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  game=""
  trap window_cleanup EXIT
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

window_cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}

# Starts the game with the given arguments and waits for its window, then three seconds more:
# the map loads and the view's sensitivity eases in (a sanitizer build is slow to start).
window_game() {
  "$@" >"$out/range.log" 2>&1 &
  game=$!
  if ! timeout 60 xdotool search --sync --onlyvisible --name 'Shooting Range' >/dev/null; then
    echo "$name: the game window did not appear"; cat "$out/range.log"; exit 1
  fi
  sleep 3
}

# Closes the window as a player would (the game quits and writes its report) and requires a clean
# exit.
window_close() {
  kill -TERM "$game"
  wait "$game"
  local status=$?
  game=""
  [ "$status" -eq 0 ] || { echo "$name: the game exited with $status"; cat "$out/range.log"; exit 1; }
}
