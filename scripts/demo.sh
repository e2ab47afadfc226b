#!/usr/bin/env bash
# Builds the plugin and the host simulator, then plays the example trip and prints what the
# game's log would show, followed by the plugin's own log, its settings file and its backups; last,
# where the example week of examples/week-journal.ini stands against the drivers'-hours rules.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh demo
cmake --preset demo >/dev/null
cmake --build --preset demo

game=build/demo/game
rm -rf "$game"
mkdir -p "$game/plugins"
[ -d sounds ] && cp sounds/*.wav "$game/plugins/" 2>/dev/null || true

echo
echo "=== The game's log (hourwatch-sim examples/first-session.trip) ==="
build/demo/tools/hourwatch-sim --dir "$game" examples/first-session.trip
echo
echo "=== $game/plugins/hourwatch.log ==="
cat "$game/plugins/hourwatch.log"
echo
echo "=== $game/plugins/hourwatch.ini ==="
cat "$game/plugins/hourwatch.ini"
echo
echo "=== $game/plugins/hourwatch_backup/ ==="
ls -1 "$game/plugins/hourwatch_backup"
echo
echo "=== Where the example week stands (hourwatch-report examples/week-journal.ini) ==="
build/demo/tools/hourwatch-report examples/week-journal.ini
