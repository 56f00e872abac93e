#!/usr/bin/env bash
# Builds everything (tests and benchmarks included) and runs every test twice: a plain build in
# build/ and an AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/; then, when
# clang++ is there, builds the fuzz targets and runs each a few seconds (scripts/fuzz-smoke.sh);
# last, builds the web version and plays it in headless Chromium (docs/web.md).
#   --quick   the plain build only
# FI_JOBS overrides the number of parallel jobs (default: every core).
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

quick=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    -h | --help)
      sed -n '2,6p' "$0"
      exit 0
      ;;
    *)
      echo "test.sh: unknown argument '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

bash scripts/install-deps.sh || exit 1
jobs=${FI_JOBS:-$(nproc)}

# The three builds take some 5 GB; say so up front rather than fail later on a compiler's write.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [[ -n $free_kb && $free_kb -lt $((6 * 1024 * 1024)) ]]; then
  echo "test.sh: warning: only $((free_kb / 1024)) MB free here; the builds need about 5 GB" >&2
fi

# Tests that open a real window get a virtual display when there is none; everything else runs
# on SDL's dummy drivers and does not care.
display=()
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null 2>&1 && xvfb-run -a true >/dev/null 2>&1; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi

# suite NAME BUILD_DIR [cmake arguments...]: builds, then runs ctest; returns its status.
suite() {
  local name=$1 dir=$2
  shift 2
  local start=$SECONDS
  echo "=== $name: building $dir"
  if ! bash scripts/configure.sh "$dir" -- "$@"; then
    echo "=== $name: BUILD FAILED"
    return 1
  fi
  echo "=== $name: testing"
  # A hung test must not eat the whole run: ten minutes is far beyond any single test.
  "${display[@]}" ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
  local rc=$?
  echo "=== $name: $([[ $rc -eq 0 ]] && echo passed || echo FAILED) in $((SECONDS - start)) s"
  return $rc
}

plain=0
suite plain build || plain=1

sanitized=0
if [[ $quick -eq 0 ]]; then
  # -O1 without NDEBUG: asserts stay on. -g1 keeps the line tables the sanitizers' stack traces
  # need at a fraction of full debug info, which made the folder 3.3 GB (a run once failed on a
  # full disk).
  # System libraries SDL starts under a display (D-Bus, X11) keep allocations for the life of the
  # process; tests/lsan.supp names them so only the game's own leaks fail the run.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    suite sanitizers build-asan -DFI_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" || sanitized=1
fi

fuzz=0
if [[ $quick -eq 0 ]]; then
  bash scripts/fuzz-smoke.sh || fuzz=1
fi

# The web version: built with emscripten (the libraries come from a cache outside the clone after
# the first time) and played in headless Chromium.
web=0
if [[ $quick -eq 0 ]]; then
  echo "=== web: building build/web"
  start=$SECONDS
  if bash scripts/web.sh && /usr/bin/python3 tests/web/page_test.py build/web; then
    echo "=== web: passed in $((SECONDS - start)) s"
  else
    echo "=== web: FAILED"
    web=1
  fi
fi

word() { [[ $1 -eq 0 ]] && echo passed || echo FAILED; }
if [[ $quick -eq 1 ]]; then
  echo "test.sh: plain $(word $plain), sanitizers, fuzz smoke and web skipped (--quick)"
else
  echo "test.sh: plain $(word $plain), sanitizers $(word $sanitized), fuzz smoke $(word $fuzz), web $(word $web)"
fi
[[ $plain -eq 0 && $sanitized -eq 0 && $fuzz -eq 0 && $web -eq 0 ]]
