#!/bin/bash
# Runs the real OrvaneViewer.exe under Wine as OrvaneViewer.exe --dashboard --bind 127.0.0.1 on a
# plugins folder, reads the address it prints, and asks for status.json from the Linux side over
# bash's own TCP connection: the answer must be the status file, with the headers of every answer.
# Then Ctrl+Q must end the program, and the dashboard with it.
#
#   win32_dashboard_test.sh WINE_RUN VIEWER.exe STATUS_EXAMPLE.json WORK_DIR
set -u
wine_run=$1 viewer=$2 example=$3 work=$4

fail() {
    echo "FAILED: $*" >&2
    [ -n "${viewer_pid:-}" ] && kill "$viewer_pid" 2>/dev/null
    exit 1
}

rm -rf "$work" && mkdir -p "$work/plugins" || fail "cannot make $work"
plugins=$("$wine_run" winepath -w "$work/plugins" 2>/dev/null | tr -d "\r")
[ -n "$plugins" ] || fail "winepath cannot name $work/plugins"

"$wine_run" "$viewer" --dashboard --bind 127.0.0.1 --port 0 "$plugins" >"$work/output.txt" 2>"$work/errors.txt" &
viewer_pid=$!

# The first start of Wine on this display can take a while.
line=
for _ in $(seq 1 600); do
    line=$(grep -a -m 1 '^Dashboard: ' "$work/output.txt" | tr -d "\r")
    [ -n "$line" ] && break
    kill -0 "$viewer_pid" 2>/dev/null || fail "OrvaneViewer.exe ended: $(cat "$work/output.txt" "$work/errors.txt")"
    sleep 0.1
done
echo "$line"
[[ "$line" =~ ^Dashboard:\ http://127\.0\.0\.1:([0-9]+)(/d/[0-9a-f]{32}/)$ ]] || fail "not the address: '$line'"
port=${BASH_REMATCH[1]} path=${BASH_REMATCH[2]}

# The game writes its status file now.
cp "$example" "$work/plugins/hourwatch_status.json" || fail "cannot copy $example"
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "cannot connect to port $port"
printf 'GET %sstatus.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' "$path" >&3
answer=$(timeout 10 cat <&3 | tr -d "\r")
exec 3<&-
for expected in "HTTP/1.1 200 OK" "Cache-Control: no-store" "X-Content-Type-Options: nosniff" \
                "Referrer-Policy: no-referrer" "Content-Security-Policy: default-src 'none'" \
                '"minute": 10886' '"clock": "mo 13:26"'; do
    grep -qF "$expected" <<<"$answer" || fail "the answer lacks $expected: $answer"
done
body=${answer#*$'\n\n'}
# The status file's own object, with the Tachograph window's view of it added as "view".
view=$',\n  "view": '
grep -qF '"view": {"light": ' <<<"$body" || fail "the answer lacks the window's view: $body"
file_part="${body%%"$view"*}"$'\n}'
[ "$file_part" = "$(tr -d "\r" <"$example")" ] || fail "the answer's body is not the status file: $body"

# A wrong key is not found.
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "cannot connect to port $port again"
printf 'GET /d/00000000000000000000000000000000/status.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
wrong=$(timeout 10 cat <&3 | tr -d "\r")
exec 3<&-
grep -qF "HTTP/1.1 404 Not Found" <<<"$wrong" || fail "a wrong key was not 404: $wrong"

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Orvane Viewer$' | head -n 1)
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$viewer_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$viewer_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
wait "$viewer_pid"
if exec 3<>"/dev/tcp/127.0.0.1/$port" 2>/dev/null; then
    exec 3<&-
    fail "the dashboard still serves after the program ended"
fi
echo "served status.json to the Linux side and stopped with the program"
