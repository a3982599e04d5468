#!/usr/bin/env bash
# Runs a test program on its own Xvfb display with the X11 platform (its key bindings,
# its window system). Usage: xvfb_test.sh <program> [arguments]. Exit 77 (skipped) when
# Xvfb is missing.
set -uo pipefail
source "$(dirname "$0")/xvfb_session.sh"
"$@"
exit $?
