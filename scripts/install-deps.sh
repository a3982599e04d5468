#!/usr/bin/env bash
# Installs, with apt-get, what a build needs.
#   install-deps.sh run      build tools, Qt 6 and fonts: enough to build and start the program
#   install-deps.sh package  that, and what cpack -G DEB needs
#   install-deps.sh web      what the browser build needs: Emscripten, node (and npm for
#                            the browser tests' puppeteer-core), Chromium for those tests
#   install-deps.sh test     all of that, and what the tests, the benchmark, the sanitizer,
#                            fuzz, arm64 and browser builds need (the default)
# Idempotent: when every package is present, apt is not touched.
set -euo pipefail

mode=${1:-test}

run_packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev       # the JSON of lesson files
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libxcb1-dev              # the window notices being destroyed by another X client
  qt6-svg-dev libqt6svg6   # libqt6svg6 holds the SVG icon engine and image format plugins
  fonts-dejavu-core
  qt6-translations-l10n    # Qt's own texts (file dialog, buttons, key names) in German
  qt6-l10n-tools           # lrelease builds the program's English translation
)
package_packages=(
  dpkg-dev file            # cpack -G DEB: dpkg-shlibdeps and file
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream shared-mime-info
  lintian                  # checks the Debian package
  googletest               # GoogleTest's source, built for arm64 in the cross build
  g++-aarch64-linux-gnu qemu-user  # the arm64 cross build and the emulator its tests run in
  python3-mpmath           # scripts/binary128_tables.py: the wide functions' constants and test values
)
# Debian's emscripten (3.1.6) and its optimizer's acorn; nodejs brings npm where it comes
# from NodeSource, Debian's needs the npm package (added below when npm is missing).
web_packages=(
  emscripten node-acorn nodejs
  chromium                 # headless, for the browser tests
)
if ! command -v npm >/dev/null 2>&1; then web_packages+=(npm); fi

case "$mode" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  web) packages=(cmake "${web_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  *) echo "usage: $0 [run|package|web|test]" >&2; exit 1 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
