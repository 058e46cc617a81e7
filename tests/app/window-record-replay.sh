#!/usr/bin/env bash
# A player's recording in a real window replays exactly: the game runs under a virtual X display
# with --record while xdotool looks around with the mouse, clicks (capture, then shots), walks,
# strafes, jumps, switches weapon, reloads and scrolls. The recording is then played headless with
# the same seed for the frames the window ran, and must end in the window's state hash. A window's
# frames follow real time; the recording keeps each frame's step, so the replay runs the same frames.
# Usage: window-record-replay.sh RANGE_BINARY [OUTPUT_FOLDER]
set -u
range=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
name=window-record-replay
source "$(dirname "$0")/window-session.sh"
window_display 260 1280x720

recording="$out/recording.json"
window_game "$range" --window 1280x720 --seed 7 --record "$recording" --report "$out/window.json"
xdotool mousemove 900 250; sleep 0.3
xdotool click 1; sleep 0.3              # captures the mouse
for _ in 1 2 3; do
  xdotool mousemove_relative -- 60 10; sleep 0.3
  xdotool click 1; sleep 0.3            # a shot
done
xdotool keydown w; sleep 1.2; xdotool keyup w
xdotool keydown d; xdotool mousemove_relative -- -80 -20; sleep 0.6; xdotool keyup d
xdotool key space; sleep 0.6
xdotool key 2; sleep 0.6
xdotool click 1; sleep 0.3
xdotool key r; sleep 1.0
xdotool click 4; sleep 0.3
xdotool mousemove_relative -- 30 40; sleep 0.4
window_close

frames=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["frames"])' "$out/window.json")
"$range" --headless --window 1280x720 --seed 7 --frames "$frames" --input-script "$recording" \
  --report "$out/replay.json" >"$out/replay.log" 2>&1 || { echo "$name: the replay failed"; cat "$out/replay.log"; exit 1; }
if grep -q '^\[Error\]' "$out/replay.log"; then echo "$name: the recording did not read cleanly"; cat "$out/replay.log"; exit 1; fi

python3 - "$out/window.json" "$out/replay.json" "$recording" <<'PY'
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
events = json.load(open(sys.argv[3]))["fields"]["m_Events"]
kinds = sorted({e["m_Type"] for e in events})
print(f"window-record-replay: {window['frames']} window frames, {len(events)} recorded entries ({', '.join(kinds)});"
      f" window {window['stateHash']}, replay {replay['stateHash']}")
ok = window["stateHash"] == replay["stateHash"] and "mouseDelta" in kinds and "keyDown" in kinds
sys.exit(0 if ok else 1)
PY
