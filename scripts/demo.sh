#!/usr/bin/env bash
# Builds the plugin and the host simulator, then plays the example trip of a long driving day and
# prints what the game's log would show, followed by the plugin's own log, its backups, its
# settings file and its status file; last, where the saved journal stands against the
# drivers'-hours rules.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh demo
cmake --preset demo >/dev/null
cmake --build --preset demo

game=build/demo/game
rm -rf "$game"
mkdir -p "$game/plugins"
cp sounds/tac1.wav sounds/tac2.wav "$game/plugins/"

build/demo/tools/hourwatch-sim --dir "$game" examples/long-day.trip >"$game/game-log.txt"

echo
echo "=== The game's log (hourwatch-sim examples/long-day.trip) ==="
echo "(Each minute that shows the status also logs four lines of a single space: the status slots"
echo " 0 to 3, free for templates of your own. They are left out here; the whole log is in"
echo " $game/game-log.txt.)"
grep -v -E '^\[(message|warning|error)\]  $' "$game/game-log.txt"
echo
echo "=== $game/plugins/hourwatch.log ==="
cat "$game/plugins/hourwatch.log"
echo
echo "=== $game/plugins/hourwatch_backup/ ==="
ls -1 "$game/plugins/hourwatch_backup"
echo
echo "=== $game/plugins/hourwatch.ini ==="
cat "$game/plugins/hourwatch.ini"
echo
echo "=== $game/plugins/hourwatch_status.json (where the driver stood at the last minute, for overlays) ==="
cat "$game/plugins/hourwatch_status.json"
echo
echo "=== Where the driver stands at the last minute of the trip, Tuesday 22:15 (hourwatch-report: the status file names it) ==="
build/demo/tools/hourwatch-report "$game/plugins/hourwatch.ini"
