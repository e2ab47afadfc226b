#!/bin/sh
# Runs a command on the X display of xvfb-run under a window manager (openbox), as a user's desktop
# would: windows get frames, focus follows the manager's rules, popups are managed windows.
# Usage: with_window_manager.sh command [arguments...]
set -eu
if ! command -v openbox >/dev/null 2>&1; then
    echo "openbox is not installed (scripts/install-deps.sh test): running without a window manager" >&2
    exec "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# openbox takes the screen within a moment; the test waits for its own windows anyway.
sleep 1
status=0
"$@" || status=$?
kill "$manager" 2>/dev/null || true
wait "$manager" 2>/dev/null || true
exit "$status"
