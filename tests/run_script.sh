#!/usr/bin/env bash
# Runs one automation script against the real game, headless, with a progress store and a data
# folder of its own that are thrown away afterwards. Prints the game's output and exits with
# the game's exit code. Extra arguments go to the game, after the flags the script names on a
# first line "#! --sandbox tests/data/ui/Sandbox.json:Main". The game runs in the repository's
# root folder (so those flags can name files relative to it); relative screenshot paths land in
# the folder this was called from (FI_SCREENSHOT_DIR, unless already set).
# Usage: run_script.sh BINARY SCRIPT [game arguments...]
# FI_KEEP_TMP=1 keeps the folder (its path is printed) for a look at the store and the log.
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: run_script.sh BINARY SCRIPT [game arguments...]" >&2
  exit 2
fi
binary=$(realpath -- "$1") || exit 2
script=$(realpath -- "$2") || exit 2
shift 2
export FI_SCREENSHOT_DIR=${FI_SCREENSHOT_DIR:-$PWD}
cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." || exit 2

# The script's own flags: its first line, when it starts with "#!", split at blanks.
script_flags=()
IFS= read -r first_line <"$script" || true
first_line=${first_line%$'\r'}
if [[ ${first_line:-} == '#!'* ]]; then
  read -ra script_flags <<<"${first_line#\#!}"
fi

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

"$binary" "${args[@]}" "${script_flags[@]}" "$@" </dev/null
rc=$?
[[ $rc -ne 0 ]] && echo "run_script: $(basename "$script") exited with $rc" >&2
exit $rc
