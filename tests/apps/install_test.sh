#!/usr/bin/env bash
# The installed game: the build tree installs into a prefix with the two programs in bin/ and
# nothing else of the tree's (no tests, benchmarks or fuzz targets), the level data under
# share/stillrun/, a valid desktop entry and the icon in every hicolor size; the prefix, moved
# elsewhere, plays level 1 headless from another working folder, and both programs read the level
# data of that prefix, not of the source tree.
set -u
cmake=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
check() {  # description, condition
  if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  local b; read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

out=$("$cmake" --install "$build" --prefix "$work/staged" 2>&1); code=$?
check "cmake --install succeeds: $(tail -n 3 <<<"$out")" '[ $code -eq 0 ]'
# Moved after installing: nothing may lead back to the prefix it was installed to.
mv "$work/staged" "$work/moved"
p=$work/moved

check "the prefix holds bin/ and share/ only: $(ls "$p")" '[ "$(ls "$p" | tr "\n" " ")" = "bin share " ]'
check "bin/ holds the two programs only: $(ls "$p/bin")" \
  '[ "$(ls "$p/bin" | tr "\n" " ")" = "stillrun stillrun-tool " ] && [ -x "$p/bin/stillrun" ] && [ -x "$p/bin/stillrun-tool" ]'
check "share/ holds the desktop entry, the icons and the game's data: $(ls "$p/share")" \
  '[ "$(ls "$p/share" | tr "\n" " ")" = "applications icons stillrun " ]'
check "the level data is installed" '[ -f "$p/share/stillrun/assets/config/game.json" ] && [ -f "$p/share/stillrun/assets/scenes/level_01.scene.json" ]'
check "the UI art's vector sources are not" '[ ! -e "$p/share/stillrun/assets/ui/art" ] && [ -f "$p/share/stillrun/assets/ui/sprites/button.png" ]'

entry=$p/share/applications/stillrun.desktop
check "the desktop entry starts stillrun with its icon" \
  'grep -qx "Exec=stillrun" "$entry" && grep -qx "Icon=stillrun" "$entry" && grep -qx "Type=Application" "$entry"'
out=$(desktop-file-validate "$entry" 2>&1); code=$?
check "desktop-file-validate accepts the entry: $out" '[ $code -eq 0 ] && [ -z "$out" ]'
check "the scalable icon is an SVG" 'grep -q "<svg" "$p/share/icons/hicolor/scalable/apps/stillrun.svg"'
for size in 16 24 32 48 64 128 256; do
  icon=$p/share/icons/hicolor/${size}x${size}/apps/stillrun.png
  found=$( [ -f "$icon" ] && png_size "$icon")
  check "the ${size}x${size} icon is a PNG of that size: ${found:-missing}" '[ "$found" = "${size}x${size}" ]'
done

r=$work/report.json
out=$(cd / && "$p/bin/stillrun" --headless --level 1 --autoplay --data-dir "$work/data" --report "$r" 2>&1); code=$?
check "the installed game completes level 1 from /: $out" '[ $code -eq 0 ] && grep -q "\"outcome\": \"complete\"" "$r"'

# The data each program reads is the prefix's: changed there, the programs see the change.
mv "$p/share/stillrun/assets/scenes/level_01.scene.json" "$work/"
out=$(cd / && "$p/bin/stillrun" --headless --level 1 --data-dir "$work/data" 2>&1); code=$?
check "without the prefix's level 1 the game has none, and names the prefix's scenes: $out" \
  '[ $code -eq 2 ] && [[ $out == *"$p/share/stillrun/assets/scenes has no level scenes"* ]]'
echo '{' >"$p/share/stillrun/assets/scenes/broken.scene.json"
out=$(cd / && "$p/bin/stillrun-tool" validate 2>&1); code=$?
check "the tool validates the prefix's data and finds the broken scene there: $out" \
  '[ $code -eq 1 ] && [[ $out == *"scenes/broken.scene.json"* ]]'

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
