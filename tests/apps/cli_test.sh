#!/usr/bin/env bash
# The command-line contract of stillrun and stillrun-tool: a good run exits 0; a broken level file
# exits 2 with one message naming the file and the JSON pointer; validate exits 0 on the shipped
# assets and 1 on a copy with a broken file; new-asset writes a file that validates; a level runs
# to its outcome and reports it, the same bytes for the same flags, and bad level flags or a report
# that cannot be written exit 2.
# Windowed runs go to a virtual display through the launcher given fourth; without a display one
# line says so.
set -u
stillrun=$1 tool=$2 assets=$3 display=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passed=0
check() {  # description, condition
  if eval "$2"; then passed=$((passed + 1)); else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

out=$("$stillrun" --headless --scene demo --frames 600 --data-dir "$work/data" 2>&1); code=$?
check "demo runs 600 frames" '[ $code -eq 0 ] && [[ $out == *"600 frames"* ]]'

# Without --scene the boot scene starts the game: the studio's logo, then "game" behind a transition.
out=$("$stillrun" --headless --seconds 8 --data-dir "$work/data" 2>&1); code=$?
check "boot opens the logo and then game: $out" '[ $code -eq 0 ] && [[ $out == *"Scene loaded: boot (single)"*"Scene loaded: Logo Tarnwick (single)"*"Scene loaded: game (single)"* ]]'

printf '0.5 press\n1.0 release\n' > "$work/good.txt"
out=$("$stillrun" --headless --frames 90 --input "$work/good.txt" --data-dir "$work/data" 2>&1); code=$?
check "a good input timeline replays" '[ $code -eq 0 ]'
printf '0.5 press\n0.2 release\n' > "$work/bad.txt"
out=$("$stillrun" --headless --frames 10 --input "$work/bad.txt" --data-dir "$work/data" 2>&1); code=$?
check "a bad input timeline exits 2 naming its line: $out" '[ $code -eq 2 ] && [[ $out == *"bad.txt:2"* ]]'
out=$(timeout 60 "$stillrun" --headless --level 1 --frames 5 --input /dev/zero --data-dir "$work/data" 2>&1); code=$?
check "an endless input timeline exits 2 naming its limit: $out" \
  '[ $code -eq 2 ] && [[ $out == *"/dev/zero: the input timeline is larger than 16 MiB"* ]]'

"$tool" validate --assets "$assets" > "$work/validate.txt"; code=$?
check "validate passes the shipped assets" '[ $code -eq 0 ]'

# Each case: a sed expression applied to the demo scene, and the pointer the message must name.
cases=(
  's/"entities": \[/"entities": [ ,/@@line 3'
  's/"degreesPerSecond": 360/"degreesPerSecond": "fast"/@@/entities/0/components/0/fields/degreesPerSecond'
  's/"degreesPerSecond": 360/"degreesPerMinute": 360/@@/entities/0/components/0/fields/degreesPerMinute'
  's/"type": "DemoBeacon", "fields": { "message": "lamp/"type": "NoSuchType", "fields": { "message": "lamp/@@/entities/2/components/0/type'
  's|"target": "lamp#DemoBeacon"|"target": "nobody#DemoBeacon"|@@/entities/1/components/0/fields/onTurn/1/target'
  's|"target": "lamp#DemoBeacon"|"target": "fast#DemoBeacon"|@@/entities/1/components/0/fields/onTurn/1/target'
  's|"id": "fast", "prefab": "prefabs/demo/spinner.prefab.json"|"id": "fast", "prefab": "prefabs/demo/missing.prefab.json"|@@/entities/0/prefab'
  's|"id": "lamp"|"id": "slow"|@@/entities/2/id'
  's/"degreesPerSecond": 360/"degreesPerSecond": 1e400/@@/entities/0/components/0/fields/degreesPerSecond'
  's/"degreesPerSecond": 360/"degreesPerSecond": 360, "degreesPerSecond": 90/@@/entities/0/components/0/fields/degreesPerSecond'
  's|"target": "lamp#DemoBeacon"|"target": "lamp#DemoBeacon:99999999999999999999999"|@@/entities/1/components/0/fields/onTurn/1/target'
)
for entry in "${cases[@]}"; do
  expr=${entry%%@@*} pointer=${entry#*@@}
  rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
  sed -i "$expr" "$work/assets/scenes/demo.scene.json"
  out=$("$stillrun" --headless --scene demo --frames 10 --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
  lines=$(printf '%s\n' "$out" | grep -c 'scenes/demo.scene.json: ')
  check "broken scene ($expr) exits 2 naming the file and $pointer: $out" \
    '[ $code -eq 2 ] && [[ $out == *"scenes/demo.scene.json: "*"$pointer"* ]] && [ "$lines" -eq 1 ]'
  "$tool" validate --assets "$work/assets" > /dev/null; code=$?
  check "validate fails on the copy broken by $expr" '[ $code -eq 1 ]'
done

rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
sed -i 's/{/{ "retries": 1e400,/' "$work/assets/config/game.json"
out=$("$stillrun" --headless --scene demo --frames 10 --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
check "a number too large in the config exits 2 naming it: $out" \
  '[ $code -eq 2 ] && [[ $out == *"config/game.json: /retries: a number too large"* ]]'
rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
mkdir "$work/assets/scenes/hollow.scene.json"
out=$("$tool" validate --assets "$work/assets"); code=$?
check "validate counts a folder named like a scene: $out" \
  '[ $code -eq 1 ] && [[ $out == *"scenes/hollow.scene.json: /: a folder, not a file"* ]] && [[ $out == *", 1 problems"* ]]'

# A whole scene with a NUL and garbage after it: the file is read to its end.
rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
{ cat "$assets/scenes/demo.scene.json"; printf '\0 not json ]]]'; } > "$work/assets/scenes/nul_test.scene.json"
nulLine=$(($(wc -l < "$assets/scenes/demo.scene.json") + 1))
out=$("$stillrun" --headless --scene nul_test --frames 2 --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
check "a scene with a NUL after it exits 2 naming the NUL's line: $out" \
  '[ $code -eq 2 ] && [[ $out == *"scenes/nul_test.scene.json: line $nulLine: /: malformed JSON: "*"found a NUL byte outside any string"* ]]'
out=$("$tool" validate --assets "$work/assets"); code=$?
check "validate counts the scene with a NUL: $out" \
  '[ $code -eq 1 ] && [[ $out == *"scenes/nul_test.scene.json: line $nulLine: "* ]] && [[ $out == *", 1 problems"* ]]'

rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
out=$("$tool" new-asset --assets "$work/assets" DemoCounter data/made); code=$?
check "new-asset writes the default name" '[ $code -eq 0 ] && [ -f "$work/assets/data/made/New Counter.asset.json" ]'
out=$("$tool" new-asset --assets "$work/assets" DemoCounter data/made); code=$?
check "new-asset numbers a taken name" '[ $code -eq 0 ] && [ -f "$work/assets/data/made/New Counter 1.asset.json" ]'
"$tool" validate --assets "$work/assets" > /dev/null; code=$?
check "made assets validate" '[ $code -eq 0 ]'
"$tool" new-asset --assets "$work/assets" DemoCounter ../outside > /dev/null 2>&1; code=$?
check "new-asset refuses a path outside the assets" '[ $code -eq 2 ]'

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$stillrun" --frames 1 --data-dir "$work/data" 2>&1); code=$?
lines=$(printf '%s\n' "$out" | grep -c .)
check "without a display the window fails in one line: $out" \
  '[ $code -eq 1 ] && [ "$lines" -eq 1 ] && [[ $out == *"no game window could be opened"*"--headless"* ]]'
for bad in 640 0x480 640x 640x480x2 -640x480 wide; do
  out=$("$stillrun" --resolution "$bad" --frames 1 --data-dir "$work/data" 2>&1); code=$?
  check "--resolution $bad exits 2: $out" '[ $code -eq 2 ] && [[ $out == *"--resolution expects WIDTHxHEIGHT"*"$bad"* ]]'
done
out=$("$stillrun" --headless --frames 1 --screenshot "$work/shot.png" --data-dir "$work/data" 2>&1); code=$?
check "--screenshot needs the window: $out" '[ $code -eq 2 ] && [[ $out == *"--screenshot needs the game window"* ]]'
out=$("$stillrun" --headless --scene demo --frames 1 --resolution 720x1280 --data-dir "$work/data" 2>&1); code=$?
check "--resolution with --headless sizes the screen only: $out" '[ $code -eq 0 ] && [[ $out == *"1 frames"* ]]'

# A PNG's IHDR holds its width and height as big-endian 32-bit numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
out=$("$display" "$stillrun" --scene demo --frames 5 --fps-cap 30 --resolution 320x240 --screenshot "$work/shot.png" \
  --data-dir "$work/data" 2>&1); code=$?
check "a windowed run writes its last frame as a PNG: $out" \
  '[ $code -eq 0 ] && [[ $out == *"5 frames"* ]] && [ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d " ")" = 89504e470d0a1a0a ] && [ "$(png_size "$work/shot.png")" = 320x240 ]'
out=$("$display" "$stillrun" --scene demo --seconds 0.1 --screenshot "$work/no/such/folder/shot.png" \
  --data-dir "$work/data" 2>&1); code=$?
check "a screenshot that cannot be written exits 2: $out" \
  '[ $code -eq 2 ] && [[ $out == *"the screenshot could not be written"*"no/such/folder/shot.png"* ]]'

# Level 1 as it ships, played headless: the bot gets through, a player who holds from the start
# does not; nothing is printed but the scene trace. The report's pattern checks every key, in
# order, with its fixed decimals.
race() { "$stillrun" --headless --level 1 --assets "$assets" --data-dir "$work/data" "$@"; }
runner='\{"name": "[^"]*", "player": (true|false), "T": -?[0-9]+\.[0-9]{4}, "alive": (true|false), "ejected": (true|false)\}'
report="^\\{\"level\": 1, \"outcome\": \"(complete|game_over|timeout)\", \"time\": [0-9]+\\.[0-9]{3}, \"rank\": [0-9]+, \"progress\": -?[0-9]+\\.[0-9]{4}, \"runners\": \\[$runner(, $runner)*\\]\\}$"

out=$(race --autoplay --seed 7 --report "$work/one.json" 2>&1); code=$?
json=$(cat "$work/one.json" 2>/dev/null)
noise=$(printf '%s\n' "$out" | grep -v '^\[info\] Scene ')
check "autoplay completes the level and writes a report with every key: $out $json" \
  '[ $code -eq 0 ] && [ -z "$noise" ] && [[ $json =~ $report ]] && [[ $json == *"\"outcome\": \"complete\""* ]] && [[ $json == *"\"player\": true, \"T\": "*", \"alive\": true, \"ejected\": false"* ]]'
out=$(race --autoplay reactive --report "$work/reactive.json" 2>&1); code=$?
check "the reactive bot completes the level: $out $(cat "$work/reactive.json" 2>/dev/null)" \
  '[ $code -eq 0 ] && [[ $(cat "$work/reactive.json") == *"\"outcome\": \"complete\""* ]]'
race --autoplay --seed 7 --report "$work/two.json" > /dev/null 2>&1
check "the same flags and seed give the same report byte for byte" 'cmp -s "$work/one.json" "$work/two.json"'

printf '0 press\n' > "$work/hold.txt"
out=$(race --input "$work/hold.txt" 2>/dev/null); code=$?
check "holding from the start is game over, the player killed then thrown off, on standard output: $out" \
  '[ $code -eq 0 ] && [[ $out =~ $report ]] && [[ $out == *"\"outcome\": \"game_over\""* ]] && [[ $out == *"\"player\": true, \"T\": "*", \"alive\": false, \"ejected\": true"* ]]'
out=$(race --seconds 5 2>/dev/null); code=$?
check "nobody pressing is a timeout at the end of the run: $out" \
  '[ $code -eq 0 ] && [[ $out =~ $report ]] && [[ $out == *"\"outcome\": \"timeout\", \"time\": 5.000"* ]] && [[ $out == *"\"player\": true, \"T\": "*", \"alive\": true, \"ejected\": false"* ]]'

rm -rf "$work/assets"; cp -r "$assets" "$work/assets"
cp "$work/assets/scenes/level_01.scene.json" "$work/assets/scenes/level_03.scene.json"
for level in 2 0; do
  out=$("$stillrun" --headless --level $level --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
  check "missing level $level exits 2 naming the levels there are: $out" '[ $code -eq 2 ] && [[ $out == *"the levels are 1, 3"* ]]'
done
# A level names its own scene, so it runs where the config has no boot scene.
sed -i '/"boot_scene"/d' "$work/assets/config/game.json"  # not the last setting: the commas stay right
out=$("$stillrun" --headless --level 1 --seconds 1 --assets "$work/assets" --data-dir "$work/data" 2>/dev/null); code=$?
check "a level runs without a boot scene in the config: $out" '[ $code -eq 0 ] && [[ $out =~ $report ]]'
# The level meets its race through its RaceSession: one unset field, or no live session, is refused.
scene="$work/assets/scenes/level_01.scene.json"
cp "$assets/scenes/level_01.scene.json" "$scene"
sed -i 's|"raceStarted": "data/level/race_started.asset.json",||' "$scene"
out=$("$stillrun" --headless --level 1 --seconds 1 --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
check "a session without its start event exits 2 naming the file, entity and field: $out" \
  '[ $code -eq 2 ] && [[ $out == *"scenes/level_01.scene.json: '"'session'"': RaceSession: the field '"'raceStarted'"' is not set"* ]]'
cp "$assets/scenes/level_01.scene.json" "$scene"
sed -i 's|"id": "session", "name": "Race Session",|& "active": false,|' "$scene"
out=$("$stillrun" --headless --level 1 --seconds 1 --assets "$work/assets" --data-dir "$work/data" 2>&1); code=$?
check "a level without a live session exits 2: $out" '[ $code -eq 2 ] && [[ $out == *"one live RaceSession, this one has 0"* ]]'
out=$(race --seconds 1 2>&1 > /dev/full); code=$?
check "a report that cannot reach standard output exits 2: $out" '[ $code -eq 2 ] && [[ $out == *"could not be written"* ]]'
# Each case: the extra flags of a level run that must be refused with exit 2, and a word of the message.
refused=(
  "--report $work/missing/report.json@@does not exist"
  "--report $work@@is a folder"
  "--autoplay --input $work/hold.txt@@--input"
  "--scene demo@@--scene"
  "--input $work/bad.txt@@bad.txt:2"
)
for entry in "${refused[@]}"; do
  flags=${entry%%@@*} word=${entry#*@@}
  out=$(race $flags 2>&1); code=$?
  check "level run with $flags exits 2 saying $word: $out" '[ $code -eq 2 ] && [[ $out == *"$word"* ]]'
done
out=$("$stillrun" --headless --levels 1 --frames 10 --data-dir "$work/data" 2>&1); code=$?
check "--levels without --autoplay exits 2: $out" '[ $code -eq 2 ] && [[ $out == *"--autoplay"* ]]'
out=$("$stillrun" --level 1 --autoplay --frames 10 --data-dir "$work/data" 2>&1); code=$?
check "--autoplay in the window exits 2: $out" '[ $code -eq 2 ] && [[ $out == *"--headless"* ]]'
# In the window a level is played inside the game, without the logo and without the start screen.
out=$("$display" "$stillrun" --level 1 --seconds 3 --resolution 320x240 --data-dir "$work/data" 2>&1); code=$?
check "level 1 plays in the window: $out" '[ $code -eq 0 ] && [[ $out == *"Scene loaded: game (single)"*"Scene loaded: level_01 (additive)"* ]] && [[ $out != *"Logo"* && $out != *"ui_level_start"* ]]'


# Refused flags: exit 2 with one short line, whatever CLI11 would exit with; help and version exit 0.
refusedFlags=(
  "$stillrun --bogus@@--bogus"
  "$stillrun --headless --seconds nan@@--seconds"
  "$stillrun --headless --seconds inf@@--seconds"
  "$stillrun --headless --seconds -1@@--seconds"
  "$stillrun --headless --frames 99999999999999999999999@@--frames"
  "$stillrun --headless --frames 2.5@@--frames"
  "$stillrun --headless --level abc@@--level"
  "$stillrun --headless --frames 1 --input $work@@--input"
  "$stillrun --headless --frames 1 --data-dir $work/good.txt@@--data-dir"
  "$tool@@subcommand"
  "$tool new-asset@@TYPE"
  "$tool --bogus validate@@--bogus"
)
for entry in "${refusedFlags[@]}"; do
  command=${entry%%@@*} word=${entry#*@@}
  out=$(timeout 30 $command 2>&1); code=$?  # a refused flag must not start a run that never ends
  lines=$(printf '%s\n' "$out" | grep -c .)
  check "'$command' exits 2 in one short line naming $word: $out" \
    '[ $code -eq 2 ] && [ "$lines" -eq 1 ] && [ ${#out} -lt 200 ] && [[ $out == *"$word"* ]]'
done
for command in "$stillrun --help" "$stillrun --version" "$tool --help" "$tool menu --help"; do
  $command > /dev/null 2>&1; code=$?
  check "'$command' exits 0" '[ $code -eq 0 ]'
done

# The menu's columns line up whatever the widths of its orders and paths.
columns=$("$tool" menu | awk '{ print index($0, "\"") " " index($0, $2) }' | sort -u | wc -l)
check "menu lines up its columns" '[ "$columns" -eq 1 ]'

# A report target that exists and is no regular file is written in place, every write checked.
mknod "$work/full" c 1 7 2>/dev/null || ln -s /dev/full "$work/full"
out=$(race --seconds 1 --report "$work/full" 2>&1); code=$?
check "a report onto a full device exits 2 and leaves the device: $out" \
  '[ $code -eq 2 ] && [[ $out == *"could not be written"* ]] && [ -c "$work/full" ]'
ln -s /dev/stdout "$work/stdout"
out=$(race --seconds 1 --report "$work/stdout" 2>/dev/null); code=$?
check "a report onto standard output through its device is written there: $out" \
  '[ $code -eq 0 ] && [[ $out =~ $report ]] && [ -L "$work/stdout" ]'
echo '{}' > "$work/target.json"; ln -s "$work/target.json" "$work/link.json"
out=$(race --seconds 1 --report "$work/link.json" 2>&1); code=$?
check "a report through a link replaces the file it names and keeps the link: $out" \
  '[ $code -eq 0 ] && [ -L "$work/link.json" ] && [[ $(cat "$work/target.json") =~ $report ]]'
mkfifo "$work/fifo"
timeout 60 cat "$work/fifo" > "$work/from-fifo" & reader=$!
out=$(race --seconds 1 --report "$work/fifo" 2>&1); code=$?
[ -p "$work/fifo" ] || kill $reader 2>/dev/null
wait $reader
check "a report onto a FIFO goes to its reader and leaves the FIFO: $out" \
  '[ $code -eq 0 ] && [ -p "$work/fifo" ] && [[ $(cat "$work/from-fifo") =~ $report ]]'

# An empty data folder name is refused, not taken for the player's own folders.
out=$(HOME="$work/home" env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME \
  "$stillrun" --headless --frames 5 --data-dir "" 2>&1); code=$?
check "--data-dir '' exits 2 in one line and writes nowhere: $out" \
  '[ $code -eq 2 ] && [ $(printf "%s\n" "$out" | grep -c .) -eq 1 ] && [[ $out == *"--data-dir"* ]] && [ ! -e "$work/home" ]'

# One copy of the game owns a data folder: a second one says so in one line naming the folder and
# the first copy, exits 2 and changes nothing there; the folder is free again once the first copy
# is gone, even killed outright.
owned="$work/owned"
"$stillrun" --headless --scene demo --seconds 100000 --data-dir "$owned" > /dev/null 2>&1 & first=$!
for _ in $(seq 300); do [ -s "$owned/data/stillrun.lock" ] && break; sleep 0.1; done
out=$("$stillrun" --headless --frames 1 --data-dir "$owned" 2>&1); code=$?
check "a second copy on a folder in use exits 2 in one line naming it and the first: $out" \
  '[ $code -eq 2 ] && [ $(printf "%s\n" "$out" | grep -c .) -eq 1 ] && [[ $out == *"$owned/data"*"in use"*"$first"* ]]'
kill -KILL $first; wait $first 2> /dev/null
out=$("$stillrun" --headless --scene demo --frames 1 --data-dir "$owned" 2>&1); code=$?
check "a killed copy leaves the folder free: $out" '[ $code -eq 0 ]'
# Held by another process (this script), a folder must stay byte for byte and entry for entry as
# it was, log and store included.
listing() { find "$owned" -printf '%p %M %s %T@\n' | sort; }
exec 9> "$owned/data/stillrun.lock"
flock -n 9
before=$(listing)
out=$("$stillrun" --headless --autoplay --levels 1 --data-dir "$owned" 2>&1); code=$?
after=$(listing)
exec 9>&-
check "a second copy touches nothing in the folder: $out" '[ $code -eq 2 ] && [ "$before" = "$after" ]'

# One flipped bit in the enciphered preferences: the damaged file is kept aside and the game goes
# on from the generation before it (level 2 after two won levels), not from level 1.
saves="$work/saves"
for run in 1 2; do "$stillrun" --headless --autoplay --levels 1 --data-dir "$saves" > /dev/null 2>&1; done
python3 - "$saves/data/preferences.json" << 'EOF'
import sys
path = sys.argv[1]
text = open(path, "rb").read()
at = text.index(b'"string": "') + len(b'"string": "') + 10
open(path, "wb").write(text[:at] + bytes([text[at] ^ 1]) + text[at + 1:])
EOF
out=$("$stillrun" --headless --autoplay --levels 1 --data-dir "$saves" 2>&1); code=$?
check "a flipped bit goes on from the last good generation and keeps the damaged file: $out" \
  '[ $code -eq 0 ] && [[ $out == *"{\"levels\": [{\"level\": 2, "* ]] && ls "$saves"/data/preferences.json.corrupt-* > /dev/null'

# A windowed run's first frame runs game time, as a headless frame does.
out=$("$display" "$stillrun" --scene demo --frames 1 --resolution 320x240 --data-dir "$work/data" 2>&1); code=$?
check "a windowed one-frame run reports its game time: $out" '[ $code -eq 0 ] && [[ $out == *"1 frames, 0.02 s"* ]]'

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
