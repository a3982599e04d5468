# Sourced by the end-to-end scripts: a private Xvfb display, a work folder, and clean-up
# of both and of the program under test. Exits 77 (skipped) when Xvfb is missing.
# Sets: work, DISPLAY, QT_QPA_PLATFORM; uses app_pid when the caller sets it.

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

# Starts the program and waits for its window; sets app_pid and wid.
start_program() {
  "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name "^Vudodore Abbildungen\$" | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear"
  sleep 1  # first paint
  kill -0 "$app_pid" 2>/dev/null || fail "rarerovi ended early"
}
