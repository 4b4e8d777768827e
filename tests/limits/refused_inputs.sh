#!/usr/bin/env bash
# Input that only a shell makes, refused by gaugehost in one line with exit 1: a pipe given
# as a scenario (reading it would wait for a writer for ever), and a line of standard input
# longer than the 16 MB a batch line may hold. Arguments: gaugehost.exe, wheellamps.gau.
set -euo pipefail
gaugehost=$1 module=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then echo "FAIL: $1: got \"$2\", expected \"$3\""; failures=$((failures + 1)); fi
}

mkfifo "$work/pipe.txt"
status=0
said=$(timeout 60 "$top/scripts/wine-run" "$gaugehost" "$module" --scenario "$work/pipe.txt" 2>&1 >/dev/null | tr -d '\r') ||
  status=$?
check "a pipe as a scenario: exit code" "$status" 1
check "a pipe as a scenario" "$said" "gaugehost: $work/pipe.txt: a device or a pipe, not a file"

status=0
said=$(head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' x |
  timeout 120 "$top/scripts/wine-run" "$gaugehost" --batch - 2>&1 >/dev/null | tr -d '\r') || status=$?
check "a long line of standard input: exit code" "$status" 1
check "a long line of standard input" "$said" "gaugehost: standard input: a line of more than 16 MB"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "refused: a pipe as a scenario, a line of standard input past 16 MB"
