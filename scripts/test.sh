#!/usr/bin/env bash
# Builds everything and runs every test: the dev build (g++, warnings as errors), then the unit
# and end-to-end tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

for preset in dev asan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
