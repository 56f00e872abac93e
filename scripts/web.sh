#!/usr/bin/env bash
# Builds the web version into build/web/ (index.html with its .js, .wasm and .data): installs what
# it needs with apt-get, builds the libraries once into a cache outside the clone
# (scripts/web-libs.sh), then the game with emscripten.
#   --serve   afterwards, serves build/web/ on 127.0.0.1 and prints the address (Ctrl+C stops)
#   --port N  the port to serve on (default 8123)
# FI_JOBS overrides the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

serve=0
port=8123
while [[ $# -gt 0 ]]; do
  case $1 in
    --serve) serve=1 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h | --help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/install-deps.sh --web
jobs=${FI_JOBS:-$(nproc)}
libs=$(bash scripts/web-libs.sh | tail -1)

echo "web.sh: building the page"
mkdir -p build
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DFI_BUILD_TESTS=OFF \
  -DFI_BUILD_BENCH=OFF -DFI_WEB_LIBS="$libs" -DFI_WEB_OUT="$PWD/build/web" >build/web-cmake.log 2>&1 ||
  { tail -30 build/web-cmake.log >&2; echo "web.sh: configuring failed (build/web-cmake.log)" >&2; exit 1; }
cmake --build build/web-cmake -j"$jobs" --target forgetful-isle
echo "web.sh: the page is in build/web/ ($(du -sh build/web | cut -f1))"

if [[ $serve -eq 1 ]]; then
  echo "web.sh: serving on http://127.0.0.1:$port/"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
