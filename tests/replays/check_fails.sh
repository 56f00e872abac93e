#!/usr/bin/env bash
# The build's check of the ending replays must fail on a path that no longer reaches its ending,
# and say which: run the check on FOLDER (a level 2 file whose good ending's path stops short).
# Usage: check_fails.sh EXPLORER FOLDER
set -uo pipefail
out=$("$1" --check-replays "$2" 2 2>&1)
code=$?
echo "$out"
if [[ $code -ne 1 ]]; then
  echo "check_fails: the check exited $code on a path that misses its ending, not 1"
  exit 1
fi
if ! grep -q "level 2, gutou_1: the replay reached no ending" <<<"$out"; then
  echo "check_fails: the check did not name the path that missed"
  exit 1
fi
