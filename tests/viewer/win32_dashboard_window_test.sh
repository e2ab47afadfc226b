#!/bin/sh
# The Windows dashboard window's QR code read back as a phone's camera would: the window's test
# under Wine starts the dashboard from the window and saves the code as painted on screen with the
# address the window shows; zbarimg, on the Linux side, must read that address from the picture.
#
#   win32_dashboard_window_test.sh WINE_RUN VIEWER_WIN32_TEST.exe ZBARIMG SCREENSHOT_DIR
set -u
wine_run=$1 test=$2 zbarimg=$3 screenshots=$4

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

code=$screenshots/dashboard-window-win32-qr.bmp
shown=$screenshots/dashboard-window-win32-qr.txt
rm -f "$code" "$shown"
"$wine_run" "$test" --gtest_filter='ViewerWin32DashboardTest.TheSwitchTheAddressesAndTheCodeOnScreen' ||
    fail "the window's test failed"
[ -s "$code" ] && [ -s "$shown" ] || fail "the window's test saved no code"

address=$(tr -d '\r\n' <"$shown")
read=$("$zbarimg" --raw -q "$code" 2>/dev/null | tr -d '\r\n')
echo "shown: $address"
echo "read:  $read"
[ -n "$address" ] && [ "$read" = "$address" ] || fail "the code on screen does not read as the address shown"
echo "screenshots: $code $screenshots/dashboard-window-win32.bmp"
