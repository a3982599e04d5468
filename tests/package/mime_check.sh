#!/usr/bin/env bash
# The file type of lesson files: update-mime-database reads the definition without a
# complaint, and the database it builds maps *.vabb to the type.
# Usage: mime_check.sh UPDATE_MIME_DATABASE MIME_XML
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A data folder of its own, named as such, so that the tool has no note about the search path.
mkdir -p "$work/mime/packages"
cp "$2" "$work/mime/packages/"
XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" "$1" "$work/mime" >"$work/errors" 2>&1
if [ -s "$work/errors" ]; then
  cat "$work/errors"
  echo "FAILED: update-mime-database complains"
  exit 1
fi
grep -qx 'application/x-vudodore-lektion:\*\.vabb' "$work/mime/globs" || { echo "FAILED: *.vabb is not mapped"; exit 1; }
echo "lesson file type as expected"
