#!/usr/bin/env bash
# Installs the Debian packages a build needs: "demo" (the plugin and the host simulator) or
# "test" (everything the test suites use, the Windows cross build and Wine included; the viewer's
# phone dashboard is served with Boost's header-only Beast and Asio, libboost-dev, and its address
# drawn as a QR code by libqrcodegencpp-dev; its tests open the page in headless Chromium and read
# the QR code back with zbar-tools). As root it runs apt-get; otherwise it prints the exact command
# to run and stops.
set -euo pipefail

purpose=${1:-test}
packages=(cmake ninja-build g++)
case "$purpose" in
demo) ;;
test)
    # libclang-rt-dev is the sanitizer and fuzzer runtime of the clang that "clang" names.
    packages+=(clang libclang-rt-dev googletest libgtest-dev libbenchmark-dev
               qt6-base-dev fonts-dejavu-core xvfb xauth libcanberra0
               g++-mingw-w64-x86-64-posix wine wine64 xdotool clang-format clang-tidy
               nlohmann-json3-dev desktop-file-utils appstream libcsv-dev openbox
               libboost-dev libqrcodegencpp-dev chromium-headless-shell zbar-tools)
    ;;
*)
    echo "usage: install-deps.sh [demo|test] (not '$purpose')" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
