#!/usr/bin/env bash
# Builds everything and runs every test: the dev build (g++, warnings as errors), then the unit
# and end-to-end tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang), the
# writer thread's tests and sessions under ThreadSanitizer, the release build's package and
# programs, the style check (clang-format and clang-tidy), then
# a short run of each fuzz target, and last the Windows build (mingw-w64), its tests and trips
# under Wine (OrvaneViewer.exe on a virtual X display), and its release package. With CI set (as
# .ci/run has it), a tool the tests need that is missing fails the run instead of leaving tests out.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

# ctest with a preset. In CI (the environment variable CI set) a test that skipped itself fails the
# run: there every tool the tests use is installed, and a skip would hide a test that ran nothing.
run_tests() {
    local log="build/$1/ctest-output.log" status=0
    ctest --preset "$@" | tee "$log" || status=$?
    if [ -n "${CI:-}" ] && grep -E '\*\*\*Skipped' "$log"; then
        echo "CI: the tests above skipped themselves" >&2
        return 1
    fi
    return $status
}

for preset in dev asan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    run_tests "$preset"
done

# The writer thread and the sessions that use it, under ThreadSanitizer.
echo "=== tsan ==="
cmake --preset tsan >/dev/null
cmake --build --preset tsan
run_tests tsan

# The programs as players get them: the release build's package, and what its programs need from a
# player's system (only the programs of the package and the tests of the label "package").
echo "=== release package ==="
cmake --preset release >/dev/null
cmake --build --preset release --target hourwatch hourwatch-report hourwatch-sim OrvaneViewer elf_fixture
run_tests release -L package

# The layout of every file and the names in the files the dev build compiles.
echo "=== style ==="
bash scripts/check-style.sh --names build/dev

# Each fuzz target (TARGET:CORPUS) with its seed corpus fuzz/corpus/CORPUS, copied, so that the run
# does not add files to the repository.
fuzz_seconds=${HOURWATCH_FUZZ_SECONDS:-15}
for pair in trip_script:trip ini_document:ini settings_file:settings rules:rules status_template:status_template \
            report_record:report_record status_minute:status_minute status_json:status_json \
            dashboard_request:dashboard_request; do
    target=${pair%%:*}
    corpus=$PWD/build/asan/fuzz-corpus/$target  # absolute: the target works in a scratch folder
    mkdir -p "$corpus"
    cp "fuzz/corpus/${pair##*:}"/* "$corpus"/
    echo "=== fuzzing ${target} for ${fuzz_seconds} s ==="
    if ! "build/asan/fuzz/${target}_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 "$corpus" \
        >"build/asan/fuzz-${target}.log" 2>&1; then
        tail -n 60 "build/asan/fuzz-${target}.log"
        echo "fuzz target ${target} failed" >&2
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "build/asan/fuzz-${target}.log" || true
done

echo "=== windows ==="
cmake --preset windows >/dev/null
cmake --build --preset windows
# One Wine server for the build's prefix through all the tests, stopped at the end: left to itself it
# ends a few seconds after each last program and starts again with the next, and a program that
# starts as it ends loses it. build/windows/wine-run makes the prefix on first use.
wine_prefix="$PWD/build/windows/wineprefix"
build/windows/wine-run wineboot >/dev/null 2>&1
WINEPREFIX="$wine_prefix" wineserver --wait || true
WINEPREFIX="$wine_prefix" wineserver --persistent </dev/null >/dev/null 2>&1
trap 'WINEPREFIX="$wine_prefix" wineserver --kill 2>/dev/null || true' EXIT
# Wine's services (services.exe, rpcss.exe, ...) start with the server's first program and live as
# long as the server, holding that program's standard output and error: started here, on /dev/null,
# they never hold a test's, which ctest would wait on until its timeout.
build/windows/wine-run wineboot </dev/null >/dev/null 2>&1
# A program that Wine's server drops as it starts fails with "wine client error": a fault of the
# emulation, not of the program. When that is in the output, the tests that failed run once more,
# and only they; a test that fails again fails the run.
if ! run_tests windows; then
    if grep -q 'wine client error' build/windows/Testing/Temporary/LastTest.log; then
        echo "=== windows: Wine's server dropped a program; the failed tests once more ==="
        run_tests windows --rerun-failed
    else
        exit 1
    fi
fi
