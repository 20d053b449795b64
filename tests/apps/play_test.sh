#!/usr/bin/env bash
# scripts/play where no window can be opened: it says so, the bot plays one level headless and
# its report is printed, and the data folder made for that run is gone afterwards.
set -u
play=$1 stillrun=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
check() {  # description, condition
  if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

mkdir "$work/tmp"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" STILLRUN_GAME="$stillrun" "$play" 2>&1); code=$?
check "without a display the bot plays a level and its report is printed: $out" \
  '[ $code -eq 0 ] && [[ $out == *"no game window could be opened"*"play: the bot plays"*"\"outcome\": \"complete\""* ]]'
check "the bot's data folder is removed: $(ls -A "$work/tmp")" '[ -z "$(ls -A "$work/tmp")" ]'

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
