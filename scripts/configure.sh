#!/usr/bin/env bash
# Shared by play.sh and test.sh: configures and builds one build folder.
# Usage: configure.sh BUILD_DIR [TARGET] [-- extra cmake arguments]
# Both scripts configure build/ the same way, so switching between them rebuilds nothing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

dir=$1
shift
target=""
if [[ $# -gt 0 && $1 != "--" ]]; then
  target=$1
  shift
fi
[[ $# -gt 0 && $1 == "--" ]] && shift

jobs=${FI_JOBS:-$(nproc)}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFI_BUILD_TESTS=ON -DFI_BUILD_BENCH=ON "$@" >/dev/null
if [[ -n $target ]]; then
  cmake --build "$dir" -j"$jobs" --target "$target"
else
  cmake --build "$dir" -j"$jobs"
fi
