#!/usr/bin/env bash
# Records about a minute of play on one map in a real window, as a player's input: the game runs
# under a virtual X display with --record while xdotool plays it (mouse look and shots, walking,
# sprinting, jumping, crouching, weapon switches, reloads, then the touch panel with the mouse as
# a finger). The recording is a regression run of the determinism test
# (content/scripts/recorded/<Scene>.json): replayed headless with seed 7 at 1280x720 it must end
# in its recorded state hash. Re-record only when the controls change what a recorded input
# means; a gameplay change that moves where it ends is re-hashed with `make rehash`.
# Usage: tools/record-minute.sh RANGE_BINARY SCENE [OUTPUT_FILE]
set -u
range=$1
scene=$2
root=$(cd "$(dirname "$0")/.." && pwd)
target=${3:-$root/content/scripts/recorded/$scene.json}
out=$(mktemp -d)
name=record-minute
source "$root/tests/app/window-session.sh"
window_display 320 1280x720
mkdir -p "$out/data" "$(dirname "$target")"

window_game "$range" --scene "$scene" --window 1280x720 --seed 7 --data "$out/data" \
  --record "$out/recording.json" --report "$out/window.json"

look() { xdotool mousemove_relative -- "$1" "$2"; sleep "${3:-0.05}"; }
turn() {  # a smooth turn: COUNT moves of DX, DY
  local i
  for i in $(seq "$1"); do look "$2" "$3" 0.03; done
}
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

# Mouse look: capture, look around, shoot the pistol at what is ahead.
xdotool mousemove 900 300; sleep 0.3
xdotool click 1; sleep 0.4
turn 20 6 1; turn 20 -6 -1
for _ in 1 2 3 4 5; do xdotool click 1; sleep 0.35; done
xdotool key r; sleep 1.5
# Walk towards the targets, strafing and turning on the way.
xdotool keydown w; turn 15 3 0; sleep 1.0; xdotool keyup w
xdotool keydown a; sleep 0.8; xdotool keyup a
xdotool keydown d; turn 10 -4 0; sleep 0.6; xdotool keyup d
# Sprint, jump over the way, crouch and stand.
xdotool keydown w keydown shift; sleep 1.5; xdotool key space; sleep 0.8; xdotool keyup shift keyup w
xdotool key c; sleep 0.8; hold s 0.6; xdotool key c; sleep 0.5
# The catalogue's rifle: bursts, single shots in its other mode, aim, reload.
xdotool key n; sleep 1.2
xdotool mousedown 1; turn 10 2 0; xdotool mouseup 1; sleep 0.4
xdotool key b; sleep 0.3
xdotool mousedown 3; sleep 0.5
for _ in 1 2 3 4; do xdotool click 1; sleep 0.3; done
xdotool mouseup 3; sleep 0.3
xdotool key r; sleep 2.5
# The shotgun, then back through the holster with the wheel and the number keys.
xdotool key n; sleep 1.2
for _ in 1 2 3; do turn 5 -8 0; xdotool click 1; sleep 0.9; done
xdotool click 5; sleep 1.0
xdotool key 1; sleep 1.0
xdotool click 4; sleep 1.0
turn 30 -5 -1; hold w 1.5; turn 20 4 1
# A stroll round the other way, looking up and down.
xdotool keydown w keydown d; turn 25 -6 0; xdotool keyup d keyup w
turn 10 0 -6; turn 10 0 6
hold s 1.0
xdotool click 1; sleep 0.5; xdotool click 1; sleep 0.5
# The touch panel with the mouse as a finger: let the mouse go, switch, steer, look, press.
xdotool key Escape; sleep 0.5
xdotool key m; sleep 0.5
xdotool mousemove 220 520 mousedown 1; sleep 0.2
for _ in $(seq 20); do xdotool mousemove_relative -- 0 -4; sleep 0.04; done
sleep 1.5; xdotool mouseup 1; sleep 0.3
xdotool mousemove 900 400 mousedown 1
for _ in $(seq 25); do xdotool mousemove_relative -- 6 0; sleep 0.03; done
xdotool mouseup 1; sleep 0.3
xdotool mousemove 220 520 mousedown 1
for _ in $(seq 15); do xdotool mousemove_relative -- 4 -2; sleep 0.04; done
sleep 1.0; xdotool mouseup 1; sleep 0.3
xdotool mousemove 900 400 mousedown 1
for _ in $(seq 25); do xdotool mousemove_relative -- -5 1; sleep 0.03; done
xdotool mouseup 1; sleep 0.5
# Back to mouse look for a last look round and a few shots.
xdotool key m; sleep 0.5
xdotool mousemove 900 300; sleep 0.2; xdotool click 1; sleep 0.4
turn 30 8 0
for _ in 1 2 3; do xdotool click 1; sleep 0.4; done
hold w 2.0
turn 20 -8 1
sleep 1.0
window_close

cp "$out/recording.json" "$target"
python3 - "$out/window.json" "$target" <<'PY'
import json, sys
window = json.load(open(sys.argv[1]))
events = json.load(open(sys.argv[2]))["fields"]["m_Events"]
print(f"{sys.argv[2]}: {window['frames']} frames, {len(events)} entries, state hash {window['stateHash']}")
PY
rm -rf "$out"
