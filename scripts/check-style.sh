#!/usr/bin/env bash
# Checks the layout of every C++ file of ours against .clang-format, and with --names (and a
# configured dev build for its compile commands) the names against .clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."

# third_party/ holds other projects' sources as they ship them.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:third_party/*')
clang-format --dry-run --Werror "${files[@]}"
echo "layout: ${#files[@]} files as .clang-format says"

if [[ "${1:-}" == "--names" ]]; then
    build=${2:-build/dev}
    # Only the files the compile commands hold: the Windows-only sources build in the cross build.
    mapfile -t sources < <(git ls-files '*.cpp' ':!:third_party/*' | while read -r f; do
        grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"; done)
    findings=$(printf '%s\n' "${sources[@]}" | xargs -P 2 -n 4 clang-tidy -p "$build" --quiet 2>/dev/null |
        grep -E 'warning:|error:' | sort -u || true)
    if [[ -n "$findings" ]]; then
        echo "$findings" >&2
        echo "names: the findings above break .clang-tidy" >&2
        exit 1
    fi
    echo "names: ${#sources[@]} files as .clang-tidy says"
fi
