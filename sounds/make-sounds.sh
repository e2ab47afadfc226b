#!/usr/bin/env bash
# Makes the plugin's two warning sounds with sox, 16-bit PCM mono at 22050 Hz:
#   tac1.wav  first-stage warning: a gentle double chime, two soft bell strokes falling a third
#             (B5 then G5), each dying away; 0.8 s, peaks at -12 dBFS.
#   tac2.wav  violation and second-stage warning: an urgent alarm, square-wave beeps alternating
#             fast between E6 and B5, eight pairs; 1.2 s, peaks at -1 dBFS.
# No dither and no random numbers, so a rerun with the same sox gives the same bytes.
# Run from anywhere; the files are written beside this script.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v sox >/dev/null 2>&1; then
    echo "make-sounds.sh needs sox (Debian package: sox)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox with the global options every step uses: no dither (-D), repeatable (-R), and for a
# generated input the output format.
synth() {
    local out=$1
    shift
    sox -D -R -n -r 22050 -b 16 -c 1 "$out" synth "$@"
}

# One bell stroke: a fundamental and, quieter, the inharmonic partial a bell has at about 2.76
# times it, struck in 4 ms and dying away as (1 - t)^3 (three linear fades in a row).
# bell OUT LENGTH FUNDAMENTAL PARTIAL
bell() {
    local out=$1 length=$2
    synth "$work/fundamental.wav" "$length" sine "$3"
    synth "$work/partial.wav" "$length" sine "$4"
    sox -D -R -m -v 0.8 "$work/fundamental.wav" -v 0.2 "$work/partial.wav" "$out" \
        fade t 0.004 "$length" "$length" fade t 0 "$length" "$length" fade t 0 "$length" "$length"
}

bell "$work/stroke1.wav" 0.35 987.77 2726
bell "$work/stroke2.wav" 0.45 783.99 2164
sox -D -R "$work/stroke1.wav" "$work/stroke2.wav" tac1.wav gain -n -12

# One beep of each pitch, 75 ms with 3 ms edges so the switches do not click; the pair is played
# eight times.
synth "$work/high.wav" 0.075 square 1318.51 fade t 0.003 0.075 0.003
synth "$work/low.wav" 0.075 square 987.77 fade t 0.003 0.075 0.003
sox -D -R "$work/high.wav" "$work/low.wav" tac2.wav repeat 7 gain -n -1

echo "Made $(pwd)/tac1.wav and $(pwd)/tac2.wav"
