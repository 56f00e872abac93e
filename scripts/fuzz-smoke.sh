#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang++ into build-fuzz/ and runs each for a
# few seconds on its corpus: a smoke run showing that they build and find nothing quickly. The
# long runs are by hand (tests/fuzz/README.md). Without clang++ it says so and passes.
#   FI_FUZZ_SECONDS   seconds per target (default 4)
# FI_JOBS overrides the number of parallel jobs (default: every core).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $cxx ]]; then
  echo "=== fuzz: skipped, no clang++ on this machine"
  exit 0
fi
jobs=${FI_JOBS:-$(nproc)}
seconds=${FI_FUZZ_SECONDS:-4}
start=$SECONDS

targets=()
for src in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done

echo "=== fuzz: building build-fuzz with $cxx"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$cxx" -DFI_FUZZ=ON -DFI_BUILD_TESTS=OFF -DFI_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >/dev/null || exit 1
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}" || {
  echo "=== fuzz: BUILD FAILED"
  exit 1
}

# The corpus of a target: tests/fuzz/corpus/<name without _fuzz>, or the UI packages of
# tests/data/ui for the package targets.
corpus() {
  local name=${1%_fuzz}
  if [[ -d tests/fuzz/corpus/$name ]]; then echo "tests/fuzz/corpus/$name"; else echo tests/data/ui; fi
}

failed=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder, never into the tree's corpus.
  scratch=$(mktemp -d)
  if build-fuzz/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch" "$(corpus "$target")" >"$scratch.log" 2>&1; then
    echo "=== fuzz: $target passed ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch.log" | grep -o '[0-9]*$') runs)"
  else
    echo "=== fuzz: $target FAILED"
    tail -40 "$scratch.log"
    failed=1
  fi
  rm -rf "$scratch" "$scratch.log"
done
echo "=== fuzz: $([[ $failed -eq 0 ]] && echo passed || echo FAILED) in $((SECONDS - start)) s"
exit $failed
