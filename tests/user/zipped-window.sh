#!/usr/bin/env bash
# The pilots' folder's gaugeview on a virtual screen of its own, started from the folder by
# the command given (README.txt's): the window's picture must be, pixel for pixel, what the
# folder's gaugehost draws of the same panel.cfg window at the scale expected, and the window
# must end with exit code 0 as a user closes it (Ctrl+Q). Both run in a Wine prefix and server
# of the test's own, so that they draw text with the same fonts. Prints one line for each
# fault, and exits 1 where there is one. Screenshots stay in the folder's screens/.
# Arguments: the unpacked folder, the screen's size (WIDTHxHEIGHT), the scale expected, then
# gaugeview's path in the folder and its arguments.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tests/real_window/virtual_screen.sh"
source "$top/tests/real_window/viewer_window.sh"
source "$top/tests/support/shell_checks.sh"
if [ "$1" != --inside ]; then
  require_tools Xvfb xdotool import convert compare
  mkdir -p "$1/screens"
  trap stop_virtual_screen EXIT
  start_virtual_screen "$2" "$1/screens"
  status=0
  "$top/scripts/with-wine" --prefix "$top/build/wine-x11-zip" bash "$0" --inside "$@" || status=$?
  exit "$status"
fi
folder=$(cd "$2" && pwd) scale=$4
shift 4
screens=$folder/screens
viewer_notes=$screens/notes.log
trap quit_viewer EXIT
cd "$folder"
wine tools/gaugehost.exe --panel panel.cfg --scale "$scale" --png "$screens/still.png" >/dev/null
open_viewer "$screens/view.out" "$screens/view.err" wine "$@"
locate_picture
park_pointer
screenshot "$screens/opened.ppm"
read -r width height < <(identify -format '%w %h\n' "$screens/still.png")
crop "$screens/opened.ppm" "$picture_left" "$picture_top" "$width" "$height" "$screens/shown.png"
crop "$screens/still.png" 0 0 "$width" "$height" "$screens/expected.png"
faults=0
differ=$(differing "$screens/shown.png" "$screens/expected.png")
if [ "$differ" != 0 ]; then
  echo "FAIL: the window's picture is not gaugehost's at scale $scale: $differ of ${width}x$height pixels differ (kept in $screens)"
  faults=1
fi
quit_viewer
if [ "$viewer_status" != 0 ]; then
  echo "FAIL: gaugeview did not end as a user closes it: $viewer_status; it said: $(cat "$screens/view.err")"
  faults=1
fi
exit "$faults"
