#!/usr/bin/env bash
# End-to-end: starts rarerovi on a private Xvfb display, types the formula Z into the
# field, presses Enter and checks the screenshot with e2e_check.
# Usage: e2e_window.sh <rarerovi> <e2e_check> [SCREENSHOT]. With SCREENSHOT, the window
# with its default picture is saved there (scripts/screenshot.sh copies it into docs/).
# Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail

program=$1
checker=$2
screenshot=${3:-}
readonly Title='Vudodore Abbildungen'
# Field E18: P34 starts at y 624, E18 at (64, 12) within it, 22 high.
readonly FieldX=150 FieldY=647

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  set +e
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAILED: $*"
  [ -s "$work/xvfb.log" ] && sed 's/^/xvfb: /' "$work/xvfb.log"
  [ -s "$work/app.log" ] && sed 's/^/rarerovi: /' "$work/app.log"
  exit 1
}

# Xvfb chooses a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

wid=$(timeout 15 xdotool search --sync --onlyvisible --name "^${Title}\$" | head -n 1) || true
[ -n "$wid" ] || fail "the window did not appear"
sleep 1  # first paint
kill -0 "$app_pid" 2>/dev/null || fail "rarerovi ended early"
timeout 10 import -window "$wid" "$work/before.png" || fail "screenshot before typing"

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

if [ -n "$screenshot" ]; then
  # Only a run that passed leaves its picture, written whole and then moved into place.
  cp "$work/before.png" "$screenshot.tmp" && mv "$screenshot.tmp" "$screenshot" || fail "saving $screenshot"
fi
