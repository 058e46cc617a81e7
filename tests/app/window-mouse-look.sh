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
name=window-mouse-look
source "$(dirname "$0")/window-session.sh"
window_display 140 1280x720

report="$out/window-mouse-look.json"
window_game "$range" --window 1280x720 --report "$report"

xdotool mousemove 900 250; sleep 0.3
xdotool click 1; sleep 0.3           # captures the mouse: not a shot, not a turn
for _ in 1 2; do
  xdotool mousemove_relative -- 100 0; sleep 0.4
  xdotool click 1; sleep 0.4         # a shot
done
sleep 0.5
window_close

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
