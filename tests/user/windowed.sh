#!/usr/bin/env bash
# Runs a command line that opens gaugeview's window, as a user would on a desktop: on a
# virtual screen of its own, and closed with Ctrl+Q once the window has shown for a few
# seconds. Passes on the command's output and its exit code; what went wrong around it (no
# window, no end) goes to standard error. Argument: the command line, run by bash.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
source "$top/tests/real_window/virtual_screen.sh"
source "$top/tests/real_window/viewer_window.sh"
viewer_notes=$work/notes.log
# The command may build the program first, as scripts/view does, on a fresh tree all of it.
viewer_start_seconds=900
# A run that had to be stopped leaves the server of scripts/view's prefix running.
end() {
  quit_viewer >&2
  [ "$viewer_status" != stopped ] || WINEPREFIX=$top/build/wine-x11 wineserver -k 2>/dev/null || true
  stop_virtual_screen
  rm -rf "$work"
}
trap end EXIT

start_virtual_screen 1920x1200 "$work" >&2
open_viewer "$work/out" "$work/err" bash -c "$1" >&2
sleep 3
quit_viewer >&2
cat "$work/out"
cat "$work/err" >&2
# A number is the command's exit code; anything else says it had to be stopped.
[[ $viewer_status =~ ^[0-9]+$ ]] && exit "$viewer_status"
exit 1
