#!/usr/bin/env bash
# End-to-end: draws a stroke in the Z view of rarerovi with Shift and the left button
# (xdotool, on a private Xvfb display) and finds it red in the Z view and its image under
# SIN(Z) blue in the W view (e2e_check curve). Then draws a polyline in the drawing mode
# (Ctrl+Shift+L, clicks, Enter) and takes both back with Ctrl+Z: the picture is the first.
# Usage: e2e_curve.sh <rarerovi> <e2e_check>. Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail

program=$1
checker=$2
# The stroke in pixels of the Z view (PB12 starts at (1, 1) beneath the menu bar).
readonly X0=300 Y0=91 X1=380 Y1=91

source "$(dirname "$0")/xvfb_session.sh"

start_program "$program"
timeout 5 xdotool windowfocus --sync "$wid" || true
sleep 0.5
timeout 10 import -window "$wid" "$work/before.png" || fail "screenshot before the stroke"
bar=$("$checker" top "$work/before.png")  # the menu bar's height moves every row down

xdotool mousemove --window "$wid" $((X0 + 1)) $((Y0 + 1 + bar))
xdotool keydown shift mousedown 1
for i in $(seq 1 30); do
  xdotool mousemove --window "$wid" $((X0 + 1 + (X1 - X0) * i / 30)) $((Y0 + 1 + bar))
  sleep 0.02
done
xdotool mouseup 1 keyup shift
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "rarerovi ended"
timeout 10 import -window "$wid" "$work/stroke.png" || fail "screenshot after the stroke"
"$checker" curve "$work/before.png" "$work/stroke.png" "$X0" "$Y0" "$X1" "$Y1" || fail "the stroke or its image is missing"

# A polyline of three clicks ended with Enter, then undone with the stroke.
xdotool key ctrl+shift+l
sleep 0.2
for p in "147 532" "210 543" "170 570"; do
  set -- $p
  xdotool mousemove --window "$wid" "$1" $(($2 + bar)) click 1
  sleep 0.3
done
xdotool key Return
sleep 1
timeout 10 import -window "$wid" "$work/polyline.png" || fail "screenshot after the polyline"
"$checker" curve "$work/before.png" "$work/polyline.png" 146 531 209 542 || fail "the polyline or its image is missing"
xdotool key ctrl+z
sleep 0.5
xdotool key ctrl+z
sleep 1
timeout 10 import -window "$wid" "$work/undone.png" || fail "screenshot after undo"
if "$checker" curve "$work/before.png" "$work/undone.png" "$X0" "$Y0" "$X1" "$Y1" >/dev/null; then
  fail "the stroke is still there after undo"
fi
echo "passed"
