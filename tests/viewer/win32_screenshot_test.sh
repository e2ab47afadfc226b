#!/bin/sh
# Runs the real OrvaneViewer.exe under Wine on an X display and uses it as a player would: Ctrl+O,
# the path typed into the Open dialog, Enter. Then the checker takes a screenshot and looks at its
# pixels, and Ctrl+Q must end the program. The journal opened is a copy, which must stay unchanged.
# Then once more with a journal named on the command line.
#
#   win32_screenshot_test.sh WINE_RUN VIEWER.exe CHECKER.exe JOURNAL.ini OUTPUT_DIR
set -u
wine_run=$1 viewer=$2 checker=$3 journal=$4 output=$5

fail() {
    echo "FAILED: $*" >&2
    [ -n "${viewer_pid:-}" ] && kill "$viewer_pid" 2>/dev/null
    exit 1
}

mkdir -p "$output" || fail "cannot make $output"
copy=$output/opened-journal.ini
cp "$journal" "$copy" || fail "cannot copy $journal"

"$wine_run" "$viewer" &
viewer_pid=$!

# The first start of Wine on this display can take a while.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvane Viewer$' | head -n 1)
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$window" 2>/dev/null || true

xdotool key ctrl+o
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^Open$' | head -n 1)
[ -n "$dialog" ] || fail "Ctrl+O did not show the Open dialog"
windows_path=$("$wine_run" winepath -w "$copy" 2>/dev/null | tr -d "\r")
[ -n "$windows_path" ] || fail "winepath cannot name $copy"
xdotool type --delay 10 "$windows_path"
xdotool key Return

# The dialog closes and the chart paints.
gone=0
for _ in $(seq 1 100); do
    if ! xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1; then
        gone=1
        break
    fi
    sleep 0.1
done
[ "$gone" = 1 ] || fail "Enter did not close the Open dialog"
sleep 1

"$wine_run" "$checker" "$copy" "$output/viewer-win32-screenshot.bmp" || fail "the screenshot does not show the journal"
echo "screenshot: $output/viewer-win32-screenshot.bmp"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+q
ended=0
for _ in $(seq 1 100); do
    if ! kill -0 "$viewer_pid" 2>/dev/null; then
        ended=1
        break
    fi
    sleep 0.1
done
[ "$ended" = 1 ] || fail "Ctrl+Q did not end the viewer"
wait "$viewer_pid" || fail "the viewer ended with status $?"
cmp -s "$journal" "$copy" || fail "the viewer changed the journal it opened"
echo "the viewer opened and drew the journal, and ended on Ctrl+Q"

# Started with a file on its command line: OrvaneViewer FILE opens it, in place of the journal the
# first run left remembered. A Drive of five hours after a long rest: the break's infringement
# is marked.
named=$output/named-journal.ini
printf '[info0]\r\nstart_time=10500\r\ntype=0\r\n[info1]\r\nstart_time=10200\r\ntype=1\r\n[info2]\r\nstart_time=9000\r\ntype=0\r\n' >"$named" ||
    fail "cannot write $named"
named_path=$("$wine_run" winepath -w "$named" 2>/dev/null | tr -d "\r")
[ -n "$named_path" ] || fail "winepath cannot name $named"
"$wine_run" "$viewer" "$named_path" &
viewer_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvane Viewer$' | head -n 1)
[ -n "$window" ] || fail "the main window did not appear with a file on the command line"
sleep 1
"$wine_run" "$checker" "$named" "$output/viewer-win32-command-line.bmp" ||
    fail "the screenshot does not show the journal named on the command line"
echo "screenshot: $output/viewer-win32-command-line.bmp"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$viewer_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$viewer_pid" || fail "the viewer started with a file ended with status $?"
echo "the viewer opened the file its command line named"
