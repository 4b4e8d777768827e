#!/usr/bin/env bash
# What a gaugehost run holds, read as its peak resident memory from the system: as much
# after twice the frames of the example panel at 1000 frames a second (the journal, the
# timeline and the key events of its drags counted, not kept), and as much for twice the
# scenario's clicks but for the scenario itself. Were the service calls kept, the second
# 10000 frames would add more than 3 MB; were the clicks' reports kept, the second 20000
# clicks more than 20 MB. Arguments: gaugehost.exe, the built modules' folder, the example
# panel.cfg and its scenario.
set -euo pipefail
gaugehost=$1 gauges=$2 panel=$3 panel_scenario=$4
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The largest resident memory, in KB, of a gaugehost run with the arguments: the peak the
# kernel kept for the process, told to its parent once the process has ended, so that no
# peak falls between two readings however slowly a loaded machine lets a reader look. The
# parent, Perl, has no other child; getrusage of its children (-1) gives the peak as the
# record's fifth long, after its two times of two longs each.
peak_kb() {
  perl -e 'require "syscall.ph";
    my $peak = shift;
    my $run = fork() // die "fork: $!\n";
    if ($run == 0) { exec(@ARGV) or die "$ARGV[0]: $!\n"; }
    waitpid($run, 0);
    my $status = $?;
    my $long = length(pack("l!", 0));
    my $usage = "\0" x (64 * $long);
    syscall(SYS_getrusage(), -1, $usage) == 0 or die "getrusage: $!\n";
    open(my $out, ">", $peak) or die "$peak: $!\n";
    print $out unpack("l!", substr($usage, 4 * $long, $long)), "\n";
    exit($status == 0 ? 0 : 1);' "$work/peak" "$top/scripts/wine-run" "$gaugehost" "$@" >/dev/null 2>"$work/err" ||
    { echo "FAIL: gaugehost $*: $(cat "$work/err")" >&2; echo 0; return; }
  cat "$work/peak"
}
# what, KB after the first, KB after twice, the most KB more that twice may take
check_bound() {
  echo "$1: $2 KB, twice: $3 KB"
  if [ "$2" -eq 0 ] || [ "$3" -eq 0 ] || [ "$3" -gt $(($2 + $4)) ]; then
    echo "FAIL: $1: more than $4 KB more for twice"
    failures=$((failures + 1))
  fi
}

frames() { peak_kb --panel "$panel" --gauges "$gauges" --scenario "$panel_scenario" --rate 1000 --seconds "$1"; }
check_bound "the example panel's 10000 frames" "$(frames 10)" "$(frames 20)" 2048

for clicks in 20000 40000; do
  printf '0 click 30,30\n%.0s' $(seq "$clicks") >"$work/clicks$clicks.txt"
done
clicks() { peak_kb "$gauges/wheellamps.gau" --scenario "$work/clicks$1.txt" --rate 1000 --seconds 5; }
# The second 20000 lines of the scenario take about 2 MB as steps.
check_bound "20000 clicks" "$(clicks 20000)" "$(clicks 40000)" 5120

if [ "$failures" -ne 0 ]; then exit 1; fi
