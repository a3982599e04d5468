#!/usr/bin/env bash
# End-to-end: starts rarerovi on a private Xvfb display, types the formula Z into the
# field, presses Enter and checks the screenshot with e2e_check; then zooms the W view
# with the wheel and types a formula with a fault, checking each on a screenshot.
# Usage: e2e_window.sh <rarerovi> <e2e_check> [SCREENSHOT]. With SCREENSHOT, the window
# with its default picture is saved there (scripts/screenshot.sh copies it into docs/).
# Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail

program=$1
checker=$2
screenshot=${3:-}
# Field E18: P34 starts at y 624 beneath the menu bar, E18 at (64, 12) within it, 22 high.
readonly FieldX=150 Field=647
# A point of the W view (PB13 starts at x 505) away from its centre.
readonly WheelX=650 Wheel=200

source "$(dirname "$0")/xvfb_session.sh"

start_program "$program"
timeout 10 import -window "$wid" "$work/before.png" || fail "screenshot before typing"
# The menu bar's height moves every row down.
bar=$("$checker" top "$work/before.png")
FieldY=$((Field + bar)) WheelY=$((Wheel + bar))

timeout 5 xdotool windowfocus --sync "$wid" || true
xdotool mousemove --window "$wid" "$FieldX" "$FieldY" click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 50 Z
xdotool key Return
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "rarerovi ended"
timeout 10 import -window "$wid" "$work/after.png" || fail "screenshot after typing"

"$checker" "$work/before.png" "$work/after.png" || fail "the W view does not repeat the figure"

# Three notches of the wheel over the W view zoom it about the cursor: the ticks at +-1 move.
xdotool mousemove --window "$wid" "$WheelX" "$WheelY"
for _ in 1 2 3; do xdotool click 4; sleep 0.1; done
sleep 1
timeout 10 import -window "$wid" "$work/wheel.png" || fail "screenshot after the wheel"
"$checker" ticks "$work/after.png" "$work/wheel.png" || fail "the wheel did not zoom the W view"

# A formula with an unknown name: the field is tinted.
xdotool mousemove --window "$wid" "$FieldX" "$FieldY" click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 50 'FOO(Z)'
xdotool key Return
sleep 1
timeout 10 import -window "$wid" "$work/fault.png" || fail "screenshot after FOO(Z)"
"$checker" tint "$work/fault.png" || fail "the fault of FOO(Z) is not shown"

if [ -n "$screenshot" ]; then
  # Only a run that passed leaves its picture, written whole and then moved into place.
  cp "$work/before.png" "$screenshot.tmp" && mv "$screenshot.tmp" "$screenshot" || fail "saving $screenshot"
fi
