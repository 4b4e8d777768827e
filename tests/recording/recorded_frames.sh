#!/usr/bin/env bash
# A recorded gear cycle read back by an independent decoder (apngdis splits an animated PNG
# into its frames): the frame count and every delay as the clock ran, and frames equal,
# pixel for pixel (ImageMagick's compare), to stills drawn at the same moments; and the same
# recording cut at a size limit, a complete animation of the frames before the limit.
# Arguments: gaugehost.exe, wheellamps.gau.
set -euo pipefail
gaugehost=$1 module=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tests/support/shell_checks.sh"
require_tools apngdis compare
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "0.5 click 30,30  # gear down" > gear.txt

rate=18 every=3 frames=108  # six seconds
"$top/scripts/wine-run" "$gaugehost" "$module" --scenario gear.txt --seconds 6 --record gear.png \
  --record-every "$every" >/dev/null
apngdis gear.png frame >/dev/null
recorded=$(ls frame*.png | wc -l)
failures=0
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then echo "FAIL: $1: got $2, expected $3"; failures=$((failures + 1)); fi
}
check "frames recorded" "$recorded" $((frames / every))
for delay in frame*.txt; do check "$delay" "$(cat "$delay")" "delay=$every/$rate"; done

# Recorded frame k shows the clock's frame every*k: the last one of a run that long.
for k in 0 4 12 20 35; do
  seconds=$(awk -v n=$((every * k + 1)) -v r=$rate 'BEGIN { printf "%.6f", n / r }')
  "$top/scripts/wine-run" "$gaugehost" "$module" --scenario gear.txt --seconds "$seconds" --png "still$k.png" >/dev/null
  check "recorded frame $k against the still at $seconds s" "$(differing "$(printf 'frame%02d.png' $((k + 1)))" "still$k.png")" 0
done
# The lamps move: dark before the click, striped in transit, green at the end.
[ "$(differing still0.png still12.png)" != 0 ] || { echo "FAIL: no change from 0 s to 2 s"; failures=$((failures + 1)); }
[ "$(differing still12.png still35.png)" != 0 ] || { echo "FAIL: no change from 2 s to 5.8 s"; failures=$((failures + 1)); }

# At its limit the recording holds the frames before, as the warning counts them, each the
# frame the whole recording holds at its place.
said=$("$top/scripts/wine-run" "$gaugehost" "$module" --scenario gear.txt --seconds 6 --record cut.png \
  --record-every "$every" --record-limit 4K 2>&1 >/dev/null | tr -d '\r')
kept=$(sed -n 's/.*recording cut at its limit of 4 KB, after \([0-9]*\) frames$/\1/p' <<<"$said")
[ -n "$kept" ] || { echo "FAIL: no warning of the cut: $said"; failures=$((failures + 1)); kept=0; }
check "the cut recording's size within its limit" "$(( $(stat -c %s cut.png) <= 4096 ))" 1
mkdir cut && mv cut.png cut/ && apngdis cut/cut.png frame >/dev/null  # beside the file it splits
check "frames of the cut recording" "$(ls cut/frame*.png | wc -l)" "$kept"
for frame in cut/frame*.png; do
  check "$frame against the whole recording's" "$(differing "$frame" "${frame#cut/}")" 0
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "recorded frames: $recorded, each as the still of its moment; cut at 4 KB: $kept, each as recorded whole"
