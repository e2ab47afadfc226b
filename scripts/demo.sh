#!/usr/bin/env bash
# Builds the plugin and the host simulator, then plays the example trip and prints what the
# game's log would show, followed by the plugin's own log.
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
