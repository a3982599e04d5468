#!/usr/bin/env bash
# End-to-end: a window destroyed by another X client (xdotool windowclose) while the
# simulation runs ends the program.
# Usage: e2e_destroyed.sh <rarerovi> <e2e_check>. Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
# D25 "Simulation": P36 starts at x 504, y 624 beneath the menu bar; the button at (169, 12)
# within it, 97 x 25.
readonly SimulationX=721 Simulation=648

start_program "$1"
timeout 10 import -window "$wid" "$work/start.png" || fail "screenshot at the start"
SimulationY=$((Simulation + $("$2" top "$work/start.png")))
xdotool mousemove --window "$wid" "$SimulationX" "$SimulationY" click 1
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "rarerovi ended before the window was destroyed"
xdotool windowclose "$wid"
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then fail "rarerovi still runs 5 s after its window was destroyed"; fi
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "rarerovi ended with status $status"
echo "rarerovi ended with its window"
