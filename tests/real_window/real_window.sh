#!/usr/bin/env bash
# gaugeview in a real window: the example panel opened on an X virtual framebuffer of the
# test's own and used as a person would, with xdotool: the gear lamps clicked, the power lever
# dragged, the clock paused and stepped. Then a panel of two windows, the gear lamps in one and
# the gear handle in the other: Shift+2 shows the second, the handle is clicked there, and
# Shift+1 shows the lamps of the first gone green. Then layout mode: a gauge of a panel of the
# test's own dragged and resized, saved, undone and saved again. Screenshots are compared,
# pixel for pixel, with gaugehost's stills of the same states, what a still leaves
# transparent with the window's backdrop behind the picture. Then a few seconds at scale 2 report the live frame
# cost. The start options and the actions saved as a scenario are checked the same way
# (saved_actions.sh). The window, paused a fixed number of frames after a click, is also the README's
# picture: the test fails while docs/pictures/gaugeview.png differs from it, and
# --update-picture replaces that file instead.
# Arguments: the build folder [--update-picture]. Screenshots stay in BUILD/viewer-screens/.
set -euo pipefail
# Every Wine program here draws on the X screen, none on a null-driver desktop.
unset WINE_NULL_DESKTOP
top=$(cd "$(dirname "$0")/../.." && pwd)
here=$top/tests/real_window
source "$here/virtual_screen.sh"
source "$here/viewer_window.sh"
source "$top/tests/support/shell_checks.sh"

# First the screen, so that every Wine program, Wine's own too, starts with its DISPLAY; then
# the rest again, inside a server of the test's own Wine prefix: gaugeview and gaugehost's
# stills alike run there, and so draw text with the same fonts. A prefix of the test's own,
# since one beside it, a user's scripts/view for example, runs on another display.
if [ "$1" != --inside ]; then
  require_tools Xvfb xdotool import convert compare
  screens=$(cd "$1" && pwd)/viewer-screens
  rm -rf "$screens"
  mkdir -p "$screens"
  trap stop_virtual_screen EXIT
  start_virtual_screen 1920x1200 "$screens"
  status=0
  "$top/scripts/with-wine" --prefix "$1/wine-x11-test" bash "$0" --inside "$@" || status=$?
  exit "$status"
fi
build=$(cd "$2" && pwd)
update_picture=false
[ "${3:-}" = --update-picture ] && update_picture=true
screens=$build/viewer-screens
panel=$build/panel/panel.cfg
viewer_notes=$screens/notes.log
trap quit_viewer EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The lines of the window that gaugeview opens, Window00, without the file's CRs.
window_lines() { tr -d '\r' <"$panel" | sed -n '/^\[Window00\]$/,/^\[/p'; }
# A gauge's place in the example panel window: x, y, width, height in panel pixels.
place_of() {
  window_lines | sed -n "s/^gauge[0-9]*=[a-z]*!$1, *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p"
}
read -r lamps_x lamps_y lamps_w lamps_h < <(place_of wheellamps)
read -r quad_x quad_y quad_w quad_h < <(place_of quadlevers)
# The window's size in the panel.cfg is the picture's size in pixels at scale 1.
IFS=, read -r picture_w picture_h < <(window_lines | sed -n 's/^size_mm=//p')

# gaugehost's stills of the states the window is brought to, of the example panel, or of the
# panel.cfg that --panel names after the still's name.
gaugehost() { "$top/scripts/wine-run" "$build/bin/gaugehost.exe" --gauges "$build/gauges" "$@" >/dev/null; }
still() {  # name, then the run's options
  local name=$1
  shift
  [ "${1:-}" = --panel ] || set -- --panel "$panel" "$@"
  gaugehost "$@" --png "$screens/still-$name.png"
}
lamps_click="$((lamps_x + lamps_w / 2)),$((lamps_y + lamps_h / 2))"
# The power column's middle (x 87 of the quadrant's 335, drawn at half size); a drag from the
# lever at rest up to the column's top tenth sets full power.
power_column_x=$((quad_x + 43)) drag_from_y=$((quad_y + 140)) drag_to_y=$((quad_y + 10))
echo "0 click $lamps_click" >"$screens/gear.txt"
echo "0 drag $power_column_x,$drag_from_y -> $power_column_x,$drag_to_y over 0.5" >"$screens/lever.txt"
still gear-up
still gear-in-transit --scenario "$screens/gear.txt" --seconds 1
still gear-down --scenario "$screens/gear.txt" --seconds 6
still full-power --scenario "$screens/lever.txt" --seconds 2
# The README's picture: the aircraft reset and paused, the airspeed set to 120 knots, the
# gear lamps clicked, then two seconds of frames stepped one by one.
readme_frames=36
still readme --token 61=120 --scenario "$screens/gear.txt" --seconds 2

# Regions of the panel, as x y w h in panel pixels.
picture_region="0 0 $picture_w $picture_h"
lamps_region="$lamps_x $lamps_y $lamps_w $lamps_h"
quadrant_region="$quad_x $quad_y $quad_w $quad_h"
# Whether a region of a screenshot shows what the same region of a still does, the still's
# see-through pixels showing the window's backdrop: shows <screenshot> <region> <still>.
shows() {
  local shot=$1 expected=$screens/still-$3.png x y w h
  read -r x y w h <<<"$2"
  crop "$shot" $((picture_left + x)) $((picture_top + y)) "$w" "$h" "$shot-$x-$y.png"
  crop "$expected" "$x" "$y" "$w" "$h" "$shot-$x-$y-expected.png"
  [ "$(differing "$shot-$x-$y.png" "$shot-$x-$y-expected.png")" = 0 ]
}
# Waits for the window to show a still: <screenshot name> <region> <still> <seconds at most>.
# What it shows follows the clock's frames and the keys, which a busy machine may run late.
shows_within() {
  local shot=$screens/$1.ppm until=$((SECONDS + $4))
  until screenshot "$shot"; shows "$shot" "$2" "$3"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.5
  done
}
# The stills of one region differ from one state to the next, or a check could not fail.
for change in "$lamps_region gear-up gear-in-transit" "$lamps_region gear-in-transit gear-down" \
  "$quadrant_region gear-up full-power"; do
  read -r x y w h before after <<<"$change"
  crop "$screens/still-$before.png" "$x" "$y" "$w" "$h" "$screens/still-$before-$x-$y.png"
  crop "$screens/still-$after.png" "$x" "$y" "$w" "$h" "$screens/still-$after-$x-$y.png"
  [ "$(differing "$screens/still-$before-$x-$y.png" "$screens/still-$after-$x-$y.png")" != 0 ] ||
    fail "gaugehost draws $before and $after the same at $x,$y ${w}x$h"
done

# view <name> <options>...: gaugeview on the screen, its output in <name>.out and <name>.err;
# the example panel unless the options name a --panel first.
view() {
  local name=$1
  shift
  [ "${1:-}" = --panel ] || set -- --panel "$panel" "$@"
  open_viewer "$screens/$name.out" "$screens/$name.err" "$top/scripts/view" --prefix "$WINEPREFIX" \
    --gauges "$build/gauges" "$@"
}
# Ctrl+Q ends it, as it ends for a user: with exit code 0.
quit() {
  quit_viewer
  [ "$viewer_status" = 0 ] || fail "gaugeview did not end as a user closes it: $viewer_status; its output in $screens/$1.*"
}

# The example panel at scale 1, the clock running.
view live --scale 1
locate_picture
park_pointer
screenshot "$screens/opened.ppm"
shows "$screens/opened.ppm" "$picture_region" gear-up ||
  fail "the window's picture is not gaugehost's drawing of the panel, gear lamps dark and levers at rest (opened.ppm)"

click_at "$lamps_click"
clicked=$SECONDS
sleep 1
shows_within gear-1s "$lamps_region" gear-in-transit 9 ||
  fail "1 to 10 s after the click, the gear lamps are not striped, the gear in transit (gear-1s.ppm)"
# The legs take up to 4 s of the clock.
sleep $((clicked + 5 > SECONDS ? clicked + 5 - SECONDS : 0))
shows_within gear-down "$lamps_region" gear-down 15 ||
  fail "5 to 20 s after the click, the gear lamps are not green, the gear down (gear-down.ppm)"

drag_along "$power_column_x" "$drag_from_y" "$drag_to_y"
sleep 1
shows_within full-power "$quadrant_region" full-power 10 ||
  fail "after the drag up the power column, the power lever knob does not stand at full power (full-power.ppm)"

# Space pauses the running clock, and F5 puts the aircraft as at the start: from there the
# keys and the click give the same frames at every run, gaugehost's still of that moment.
press_keys space F5
press_key_times Up 12
click_at "$lamps_click"
press_key_times Right "$readme_frames"
sleep 1
shows_within stepped "$picture_region" readme 10 ||
  fail "paused, reset, at 120 knots and $readme_frames frames after the gear click, the picture is not gaugehost's still of that moment (stepped.ppm)"
# The README's picture: the window, its title bar, menu bar and status line with it.
window_box
readme_picture=$top/docs/pictures/gaugeview.png
convert "$screens/stepped.ppm" -crop "${window_width}x$window_height+$window_x+$window_y" +repage \
  -strip "$screens/gaugeview.png"
if $update_picture; then
  cp "$screens/gaugeview.png" "$readme_picture"
  echo "replaced $readme_picture"
elif [ "$(differing "$screens/gaugeview.png" "$readme_picture")" != 0 ]; then
  fail "docs/pictures/gaugeview.png differs from the window now ($screens/gaugeview.png); scripts/gallery --update-pictures replaces it"
fi
quit live

# A panel of two windows in a folder of the test's own, of the example panel's modules: the
# gear lamps on a background whose pure black corner is see-through, and the gear handle.
two=$screens/two-windows
mkdir -p "$two"
convert -size 200x120 xc:'rgb(70,60,50)' -fill black -draw 'rectangle 180,100 199,119' -type TrueColor \
  "BMP3:$two/lamps_panel.bmp"
cat >"$two/panel.cfg" <<'PANEL'
[Window Titles]
Window00=Lamps
Window01=Handle

[Window00]
file=lamps_panel.bmp
size_mm=200,120
gauge00=wheellamps!wheellamps, 20, 20, 67, 68

[Window01]
size_mm=80,120
background_color=40,40,48
ident=2001
gauge00=wheelhandle!wheelhandle, 30, 20, 15, 75
PANEL
two_lamps_region="0 0 200 120" handle_region="0 0 80 120" handle_click="37,60"
echo "0 click $handle_click" >"$screens/handle.txt"
still lamps-up --panel "$two/panel.cfg" --window Lamps
still lamps-down --panel "$two/panel.cfg" --window Lamps --token 332=16383 --token 333=16383 --token 334=16383
still handle-up --panel "$two/panel.cfg" --window Handle
still handle-down --panel "$two/panel.cfg" --window Handle --scenario "$screens/handle.txt" --seconds 6
# The colour at a point of a picture: FILE x y, as RRGGBB.
colour_at() { convert "$1" -background "$backdrop" -flatten -alpha off -depth 8 -format "%[hex:p{$2,$3}]" info:; }
# A pixel of the lamps that the gear changes: the first, row by row, where the stills of the
# gear up and down differ.
read -r lamp_x lamp_y < <(convert "$screens/still-lamps-up.png" "$screens/still-lamps-down.png" -alpha off \
  -compose difference -composite -depth 8 txt:- | awk -F'[,: ]+' '/^[0-9]/ && !/#000000/ {print $1, $2; exit}')
[ -n "$lamp_x" ] || fail "gaugehost draws the lamps of the gear up and down the same"

view two --panel "$two/panel.cfg" --scale 1
locate_picture
park_pointer
screenshot "$screens/two-lamps-up.ppm"
shows "$screens/two-lamps-up.ppm" "$two_lamps_region" lamps-up ||
  fail "the first window is not gaugehost's drawing of the lamps, dark (two-lamps-up.ppm)"
press_keys shift+2
shows_within two-handle-up "$handle_region" handle-up 10 ||
  fail "Shift+2 does not show the second window, gaugehost's drawing of the gear handle up (two-handle-up.ppm)"
click_at "$handle_click"
sleep 5
shows_within two-handle-down "$handle_region" handle-down 15 ||
  fail "the gear handle clicked in the second window does not show it down (two-handle-down.ppm)"
press_keys shift+1
shows_within two-lamps-down "$two_lamps_region" lamps-down 10 ||
  fail "back in the first window, its lamps do not show the gear that the second let down (two-lamps-down.ppm)"
before=$(colour_at "$screens/two-lamps-up.ppm" $((picture_left + lamp_x)) $((picture_top + lamp_y)))
after=$(colour_at "$screens/two-lamps-down.ppm" $((picture_left + lamp_x)) $((picture_top + lamp_y)))
[ "$before" = "$(colour_at "$screens/still-lamps-up.png" "$lamp_x" "$lamp_y")" ] &&
  [ "$after" = "$(colour_at "$screens/still-lamps-down.png" "$lamp_x" "$lamp_y")" ] ||
  fail "the lamps' pixel at $lamp_x,$lamp_y is $before before the click in the other window and $after after it"
quit two

# Layout mode on a panel of the test's own at scale 2, where a design unit is two pixels:
# the gear handle dragged 40 pixels right, then its bottom handle 20 pixels down, saved. The
# file differs from the one read in the handle's line alone, by 20 units of x and 10 of h;
# the window then shows what gaugehost draws from it. Ctrl+Z twice and a save give back the
# bytes read, which panel.cfg.bak kept from the first save.
laid=$screens/layout
mkdir -p "$laid"
convert -size 200x120 xc:'rgb(50,60,70)' -type TrueColor "BMP3:$laid/layout_panel.bmp"
printf '%s\r\n' '// Laid out in a real window.' '[Window00]' 'file=layout_panel.bmp' 'size_mm=200,120' \
  'gauge00=wheellamps!wheellamps, 20, 20, 67, 68' 'gauge01=wheelhandle!wheelhandle, 120, 20, 15, 75' >"$laid/panel.cfg"
cp "$laid/panel.cfg" "$laid/read.cfg"
# Waits up to the seconds given for the panel.cfg to differ from FILE, or to equal it with =.
saved_within() {
  local until=$((SECONDS + $2))
  until if [ "${3:-}" = = ]; then cmp -s "$laid/panel.cfg" "$1"; else ! cmp -s "$laid/panel.cfg" "$1"; fi; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.5
  done
}
view layout --panel "$laid/panel.cfg" --scale 2
locate_picture
park_pointer
press_keys l
sleep 0.5
# The handle at (120, 20) units, 15 x 75: at scale 2, its body's middle at (255, 115) px.
drag_from_to 255 115 295 115
# Moved to 140 units, its bottom handle's middle at (280 + 15, 40 + 150) px.
drag_from_to 295 190 295 210
press_keys ctrl+s
if saved_within "$laid/read.cfg" 15; then
  changed=$(diff <(tr -d '\r' <"$laid/read.cfg") <(tr -d '\r' <"$laid/panel.cfg") | grep -c '^[<>]' || true)
  [ "$changed" = 2 ] && grep -q $'^gauge01=wheelhandle!wheelhandle, 140, 20, 15, 85\r$' "$laid/panel.cfg" ||
    fail "the saved panel.cfg does not differ from the one read in the handle's line alone, moved 20 units and 10 taller: $(diff "$laid/read.cfg" "$laid/panel.cfg" | tr '\r\n' '  ')"
  cmp -s "$laid/read.cfg" "$laid/panel.cfg.bak" || fail "panel.cfg.bak is not the file as read"
else
  fail "Ctrl+S in layout mode did not save the panel.cfg within 15 s"
fi
still laid-out --panel "$laid/panel.cfg" --scale 2
press_keys l
shows_within laid-out "0 0 400 240" laid-out 10 ||
  fail "out of layout mode, the window is not gaugehost's drawing of the saved panel.cfg (laid-out.ppm)"
press_keys l ctrl+z ctrl+z ctrl+s
saved_within "$laid/read.cfg" 15 = || fail "Ctrl+Z twice and Ctrl+S do not give back the panel.cfg's bytes as read"
quit layout

source "$here/saved_actions.sh"

# The live frame cost at scale 2: the clock's frames of a few seconds, from the timer's
# message to the end of the blit.
view frame-cost --scale 2 --frame-cost
sleep 5
quit frame-cost
frame_cost=$(grep '^frame cost:' "$screens/frame-cost.out" || true)
[ -n "$frame_cost" ] || fail "gaugeview --frame-cost printed no frame cost ($screens/frame-cost.out)"
echo "example panel at scale 2, live: $frame_cost"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed; the screenshots are in $screens"
  exit 1
fi
echo "real window: lamps dark, striped, then green after a click; the power lever dragged to full power;" \
  "a click in a panel's second window moves the lamps of its first; a gauge laid out, saved and undone"
