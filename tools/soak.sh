#!/bin/sh
# Plays the range headless with the bot, time-stepped as fast as the machine allows, and fails
# unless the run holds up: exit status 0, no error line, no non-finite transform or vital,
# resident memory at the end within 5 % of what it was after the first simulated minute, and the
# live objects at the end equal to that minute's (see LIVE_TOLERANCE below).
#
#   tools/soak.sh RANGE FRAMES OUT_DIR [SEED]
#
# RANGE is the game's executable; FRAMES fixed 1/60 s frames (3600 a simulated minute); the report
# and a scratch data folder go under OUT_DIR. Prints the figures.
set -u
range=$1
frames=$2
out=$3
seed=${4:-1}
# Live objects must be equal: the surfaces' effect pools are made when the map starts, and a
# minute of play has made every other object it makes, so any difference is growth.
# LIVE_TOLERANCE allows a few, for a feature whose pool fills later and says why.
live_tolerance=${LIVE_TOLERANCE:-0}

mkdir -p "$out"
rm -rf "$out/data"
report="$out/soak-report.json"
rm -f "$report"
start=$(date +%s.%N)
"$range" --headless --seed "$seed" --bot "$seed" --frames "$frames" --report "$report" --data "$out/data" >"$out/soak.log" 2>&1
status=$?
end=$(date +%s.%N)
if [ "$status" -ne 0 ]; then
    echo "soak: range exited with status $status; its output:"
    tail -n 40 "$out/soak.log"
    exit 1
fi
python3 - "$report" "$start" "$end" "$live_tolerance" "$out/soak.log" <<'PY'
import json, sys
report_path, start, end, live_tolerance, log_path = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
r = json.load(open(report_path))
soak, log = r["soak"], r["log"]
faults = []
print(f"soak: {r['frames']} frames, {soak['simulatedSeconds']:.0f} simulated s in {end - start:.1f} s wall time")
print(f"soak: log lines: {log['error']} error, {log['warning']} warning, {log['info']} info")
if log["error"] != 0:
    faults.append(f"{log['error']} error lines (see {log_path})")
print(f"soak: non-finite check ran {soak['nanChecks']} times: {soak['nan'] or 'all finite'}")
if soak["nan"]:
    faults.append("non-finite value: " + soak["nan"])
minute, last = soak["oneMinute"], soak["end"]
if not minute or not last:
    faults.append("the run is shorter than a simulated minute: nothing to compare")
else:
    mib = lambda b: b / (1024 * 1024)
    growth = (last["residentBytes"] - minute["residentBytes"]) / max(minute["residentBytes"], 1) * 100.0
    print(f"soak: resident memory {mib(minute['residentBytes']):.1f} MiB at one minute, "
          f"{mib(last['residentBytes']):.1f} MiB at the end ({growth:+.2f} %)")
    print(f"soak: live objects {minute['liveObjects']} at one minute, {last['liveObjects']} at the end")
    if abs(growth) > 5.0:
        faults.append(f"resident memory changed by {growth:+.2f} % after the first minute (limit 5 %)")
    if abs(last["liveObjects"] - minute["liveObjects"]) > live_tolerance:
        faults.append(f"live objects went from {minute['liveObjects']} to {last['liveObjects']} "
                      f"(tolerance {live_tolerance})")
for fault in faults:
    print("soak: FAILED: " + fault)
sys.exit(1 if faults else 0)
PY
