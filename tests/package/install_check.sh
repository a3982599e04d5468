#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr and checks the file
# set against the expected one; then checks that the installed fktcalc answers
# --version with the project's version, and, when a metainfo file is installed, that
# appstreamcli accepts the installed tree (metainfo, desktop entry and icon together).
# Usage: install_check.sh CMAKE BUILD_DIR VERSION FILE...   (FILE relative to the prefix)
set -euo pipefail

cmake=$1
build=$2
version=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }

printf '%s\n' "$@" | sort >"$work/expected"
(cd "$work/root/usr" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed"; then
  echo "FAILED: the installed file set differs (- expected, + installed)"
  exit 1
fi
[ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || { echo "FAILED: files outside /usr"; exit 1; }

answer=$("$work/root/usr/bin/fktcalc" --version)
[ "$answer" = "fktcalc $version" ] || { echo "FAILED: fktcalc --version says '$answer'"; exit 1; }

if compgen -G "$work/root/usr/share/metainfo/*.metainfo.xml" >/dev/null && command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --strict "$work/root/usr" || { echo "FAILED: appstreamcli validate-tree"; exit 1; }
fi
echo "installed file set as expected"
