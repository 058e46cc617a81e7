#!/usr/bin/env bash
# The weapons in a real window: the game runs under a virtual X display of the given size and
# xdotool plays a player who captures the mouse, fires the pistol, takes the rifle from the
# catalogue (N) and fires it, types 1 for the pistol and fires, turns the wheel a notch to the
# rifle, fires once more and reloads with R. The view must turn by the mouse motion alone (the clicks, the wheel
# and the keys turn nothing), every shot must land around the middle of the view (the crosshair),
# and the rifle must end in the hands, its five rounds fired and reloaded from the reserve.
# Usage: window-weapons.sh RANGE_BINARY WIDTHxHEIGHT [OUTPUT_FOLDER]
set -u
range=$1
size=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
width=${size%x*}
height=${size#*x}
name=window-weapons
source "$(dirname "$0")/window-session.sh"
window_display 200 "$size"

report="$out/window-weapons-$size.json"
window_game "$range" --window "$size" --report "$report" --screenshot "$out/window-weapons-$size.png"

# On the view, clear of the buttons (the right half, a third of the way down).
xdotool mousemove $((width * 6 / 10)) $((height * 3 / 10)); sleep 0.3
xdotool click 1; sleep 0.4                      # captures the mouse: not a shot, not a turn
xdotool mousemove_relative -- 100 0; sleep 0.4  # 10 degrees to the right
for _ in 1 2 3; do xdotool click 1; sleep 0.4; done   # three pistol shots
xdotool key n; sleep 2                          # the catalogue's first entry: the rifle, in slot 2
for _ in 1 2 3 4; do xdotool click 1; sleep 0.3; done # four rifle shots
xdotool key 1; sleep 2                          # slot 1: the pistol
for _ in 1 2; do xdotool click 1; sleep 0.4; done     # two pistol shots
xdotool click 5; sleep 2                        # the wheel turned down a notch: the next weapon, the rifle
xdotool click 1; sleep 1                        # one rifle shot
xdotool key r; sleep 3.5                        # R: five rounds from the reserve into the magazine
window_close

python3 - "$report" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
yaw = report["player"]["rotation"][1]
yaw = yaw - 360.0 if yaw > 180.0 else yaw  # Euler angles read back in [0, 360)
equipment = report["equipment"]
print(f"window-weapons: the view turned {yaw:.2f} degrees for 100 counts and 10 clicks; {equipment['shotsFired']} shots, the farthest"
      f" {equipment['maxDegreesOffCentre']:.2f} degrees off the middle of the view; {equipment['item']} in the hands with"
      f" {equipment['magazine']}/{equipment['reserve']} ({report['frames']} frames at"
      f" {report.get('framesPerSecond', 0):.1f} per second)")
problems = []
if not 8.0 <= yaw <= 12.0:
    problems.append("the view turned by something else than the mouse's motion")
# The wheel brings the rifle back; had the digit not taken the pistol out, the two pistol shots
# would have been the rifle's, and R would have taken seven rounds from the reserve.
if equipment["item"] != "Assault Rifle":
    problems.append("the wheel did not take the rifle out")
if equipment["shotsFired"] != 10:
    problems.append("one shot per click was not fired (5 pistol, 5 rifle)")
if (equipment["magazine"], equipment["reserve"]) != (30, 85):
    problems.append("the rifle's five shots did not come from its magazine and back from the reserve"
                    " (did 1 take the pistol out, did R reload?)")
# The rifle and pistol spread about a degree each way at rest.
if equipment["maxDegreesOffCentre"] > 2.0:
    problems.append("a shot landed away from the crosshair")
# (Warnings are not counted: a machine without a sound card warns once.)
if report["log"]["error"]:
    problems.append("the game logged errors")
for p in problems:
    print("window-weapons: " + p)
sys.exit(1 if problems else 0)
PY
