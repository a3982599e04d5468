#!/usr/bin/env bash
# Builds the Debian package with cpack into a temporary folder (from what is built: no
# target is rebuilt) and checks it: each package named once in Depends, the named
# packages among them, and lintian without errors (its warnings are printed).
# Usage: lintian_check.sh CPACK BUILD_DIR [PACKAGE...]   (PACKAGE: must be in Depends)
# Exit status 77: lintian or dpkg-deb is missing, the check is skipped.
set -euo pipefail

cpack=$1
build=$2
shift 2

for tool in lintian dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (bash scripts/install-deps.sh test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The project's install step builds nothing first (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY), so
# this packs the build as it stands.
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack"
  exit 1
fi
deb=$(find "$work" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAILED: cpack made no .deb"; exit 1; }
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | sed 's/[[:space:]]*\([^[:space:](]*\).*/\1/' | sed '/^$/d')
twice=$(sort <<<"$names" | uniq -d)
[ -z "$twice" ] || { echo "FAILED: named more than once in Depends: $twice"; exit 1; }
for needed in "$@"; do
  grep -qx "$needed" <<<"$names" || { echo "FAILED: Depends lacks $needed"; exit 1; }
done

# Every instance of a tag is shown.
status=0
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then
  echo "FAILED: lintian reports errors"
  exit 1
fi
# Status 1 without an E: line means a tag of lower level only; anything else is lintian's own failure.
[ "$status" -le 1 ] || { echo "FAILED: lintian ended with status $status"; exit 1; }
echo "lintian: $(grep -c '^W: ' "$work/lintian.log" || true) warning(s), no errors"
