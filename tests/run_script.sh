#!/usr/bin/env bash
# Runs one automation script against the real game, headless, with a progress store and a data
# folder of its own that are thrown away afterwards. Prints the game's output and exits with
# the game's exit code. Extra arguments go to the game.
# Usage: run_script.sh BINARY SCRIPT [game arguments...]
# FI_KEEP_TMP=1 keeps the folder (its path is printed) for a look at the store and the log.
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: run_script.sh BINARY SCRIPT [game arguments...]" >&2
  exit 2
fi
binary=$1
script=$2
shift 2

tmp=$(mktemp -d "${TMPDIR:-/tmp}/fi-script.XXXXXX") || exit 2
if [[ ${FI_KEEP_TMP:-0} == 1 ]]; then
  echo "run_script: keeping $tmp"
else
  trap 'rm -rf "$tmp"' EXIT
fi

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

args=(--headless --script "$script" --store "$tmp/store.db")
# The log file goes to the data folder; older builds of the game have no such option.
help=$(timeout -k 5 20 "$binary" --help 2>&1 </dev/null || true)
if [[ $help == *--data-dir* ]]; then
  args+=(--data-dir "$tmp")
fi

"$binary" "${args[@]}" "$@" </dev/null
rc=$?
[[ $rc -ne 0 ]] && echo "run_script: $(basename "$script") exited with $rc" >&2
exit $rc
