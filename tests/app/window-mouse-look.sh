#!/usr/bin/env bash
# The mouse in a real window: the game runs under a virtual X display and xdotool plays a player
# who moves the pointer onto the view, clicks to capture the mouse, then moves and clicks again
# twice. The view must turn by the motion alone (0.1 degrees per count, 200 counts), however
# often the player clicks: the clicks are shots, not turns.
# Usage: window-mouse-look.sh RANGE_BINARY [OUTPUT_FOLDER]
set -u
range=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window-mouse-look: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

# A display number no other X server holds.
display=""
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window-mouse-look: no free display number"; exit 1; }

export DISPLAY=$display
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

report="$out/window-mouse-look.json"
"$range" --window 1280x720 --report "$report" >"$out/range.log" 2>&1 &
game=$!
if ! timeout 60 xdotool search --sync --onlyvisible --name 'Shooting Range' >/dev/null; then
  echo "window-mouse-look: the game window did not appear"; cat "$out/range.log"; exit 1
fi
sleep 3  # the map loads and the view's sensitivity eases in (a sanitizer build is slow to start)

xdotool mousemove 900 250; sleep 0.3
xdotool click 1; sleep 0.3           # captures the mouse: not a shot, not a turn
for _ in 1 2; do
  xdotool mousemove_relative -- 100 0; sleep 0.4
  xdotool click 1; sleep 0.4         # a shot
done
sleep 0.5
kill -TERM "$game"                   # the window's close: the game quits and writes its report
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || { echo "window-mouse-look: the game exited with $status"; cat "$out/range.log"; exit 1; }

python3 - "$report" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1]))
yaw = report["player"]["rotation"][1]
yaw = yaw - 360.0 if yaw > 180.0 else yaw  # Euler angles read back in [0, 360)
print(f"window-mouse-look: the view turned {yaw:.2f} degrees for 200 counts of motion and 3 clicks"
      f" ({report['frames']} frames at {report.get('framesPerSecond', 0):.1f} per second)")
# 20 degrees expected; a click that re-applied the motion since the last one would add 10 or more.
sys.exit(0 if 17.0 <= yaw <= 23.0 else 1)
EOF
