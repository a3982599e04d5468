#!/usr/bin/env bash
# End-to-end: the program speaks the language of the locale it starts in. F1 opens the
# help, whose title is in that language: English for LC_ALL=en_US.UTF-8 and for
# LANGUAGE=en, German for LC_ALL=de_DE.UTF-8, the C locale and French (no translation).
# Usage: e2e_language.sh <rarerovi>. Exit 77 (skipped) when Xvfb is missing.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"

# Starts the program with the environment given (NAME=VALUE ...), opens the help and
# waits for its title; then ends the program.
check() {
  local title=$1
  shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name "^Vudodore Abbildungen\$" | head -n 1) || true
  [ -n "$wid" ] || fail "the window did not appear ($*)"
  sleep 1  # first paint
  timeout 5 xdotool windowfocus --sync "$wid" || true
  xdotool key F1
  timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null ||
    fail "no help window \"$title\" ($*)"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "$*: $title"
}

program=$1
# The dash of the titles, as X's WM_NAME gives it, is left to the ".*".
check "Help .* Vudodore Abbildungen" LC_ALL=en_US.UTF-8
check "Help .* Vudodore Abbildungen" LANG=C LANGUAGE=en
check "Hilfe .* Vudodore Abbildungen" LC_ALL=de_DE.UTF-8
check "Hilfe .* Vudodore Abbildungen" LC_ALL=C
check "Hilfe .* Vudodore Abbildungen" LC_ALL=C.UTF-8
check "Hilfe .* Vudodore Abbildungen" LANG=fr_FR.UTF-8
