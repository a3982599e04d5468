#!/usr/bin/env bash
# The program in a browser: builds the numeric libraries, the evaluator and the drawing
# with Emscripten into build-web/ and the page into build-web/site/ (index.html, app.js
# and the page's other scripts, worker.js that maps the W view's samples in Web Workers,
# sw.js that keeps the page for offline use, style.css, abbildungen.js, abbildungen.wasm:
# copy the folder to any web server), then serves it on http://localhost:PORT/ with
# python3's static server. Its speed figures: node tests/web/perf.mjs build-web/site.
#   web.sh [--build-only] [--port PORT]   build (and serve; port 8000 unless given)
#   web.sh --test                         build, then the browser stage of test.sh: the
#       sameness corpus under node, its outcomes against the native build's, and the
#       page in headless Chromium, in German and in English, and its parameters,
#       Farbbild, examples and help (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
testing=false
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --test) testing=true ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--build-only] [--port PORT] | --test" >&2; exit 1 ;;
  esac
  shift
done

bash scripts/install-deps.sh web
# Emscripten's optimizer needs acorn from Debian's node modules, which a node from
# elsewhere does not search.
for dir in /usr/share/nodejs /usr/lib/nodejs; do
  [ -d "$dir/acorn" ] && export NODE_PATH="${NODE_PATH:+$NODE_PATH:}$dir"
done
jobs=$(nproc)
start=$SECONDS

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DABB_GTEST_SOURCE=/usr/src/googletest "${launcher[@]}" >/dev/null
targets=(abbildungen site)
$testing && targets+=(formula_test corpus_outcomes binary128_test)
cmake --build build-web -j"$jobs" --target "${targets[@]}"
echo "web build: $((SECONDS - start)) s; the page is in build-web/site/"
ls -l build-web/site | awk 'NR > 1 { total += $5; print "  " $9 ": " $5 " bytes" } END { print "  together: " total " bytes" }'

if $testing; then
  # e^t, ln t, cosh and sinh of the wide long double against their reference values.
  node --no-experimental-fetch build-web/tests/complex/binary128_test.js --gtest_brief=1
  # The compiled evaluator against the reading one, bit for bit, under node.
  node --no-experimental-fetch build-web/tests/formula/formula_test.js --gtest_filter='Sameness.*' --gtest_brief=1
  # The outcomes of the corpus here and natively (x86-64: the 80-bit long double), and
  # the desktop's start pictures: from the native build (test.sh has made it already).
  native=(corpus_outcomes desktoppicture)
  if [ ! -x build/tests/formula/corpus_outcomes ] || [ ! -x build/tools/generators/desktoppicture ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
    cmake --build build -j"$jobs" --target "${native[@]}"
  fi
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  build/tests/formula/corpus_outcomes > "$out/native.txt"
  node --no-experimental-fetch build-web/tests/formula/corpus_outcomes.js > "$out/web.txt"
  python3 tests/formula/compare_outcomes.py "$out/native.txt" "$out/web.txt" 99.8 99.5 99.5
  QT_QPA_PLATFORM=offscreen build/tools/generators/desktoppicture "$out"
  # The page in headless Chromium: puppeteer-core as the lock file pins it.
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node tests/web/page_test.mjs build-web/site "$out"
  # The page in English and German.
  node tests/web/english_test.mjs build-web/site
  node tests/web/features_test.mjs build-web/site
  # The menu bar from the command table.
  node tests/web/menu_test.mjs build-web/site
  # Lesson files, picture downloads and the editor of own figures.
  node tests/web/files_test.mjs build-web/site
  echo "web stage: $((SECONDS - start)) s"
  exit 0
fi

$build_only && exit 0
echo "Serving the page on http://localhost:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
