# shellcheck shell=bash
# gaugeview's window on the virtual screen, driven as a person would with xdotool. Source
# this file after virtual_screen.sh. Points are in the picture's pixels; every wait has a
# time limit, and what xdotool and ImageMagick say goes to $viewer_notes.
#   open_viewer OUT ERR COMMAND...  runs the command that starts gaugeview, its output into
#                               the files OUT and ERR, and waits for the window to show,
#                               at most $viewer_start_seconds (120 unless set)
#   locate_picture              finds the picture's top-left on the screen: the client
#                               area's, by the colour of the side panel and status line
#   screenshot FILE.ppm         the whole screen, 8 bits a channel
#   crop FILE X Y W H OUT       a region of a picture or screenshot, in its own pixels;
#                               what is see-through shows the viewer's $backdrop, as in
#                               the window
#   window_box                  sets window_x, window_y, window_width, window_height: the
#                               window on the screen, its menu bar in, and its title bar
#                               and frame where Wine draws them (a window kept from a
#                               window manager, scripts/lib/wine-prefix)
#   click_at X,Y                a left click, then the pointer parked off the picture
#   drag_along X FROM_Y TO_Y    a held left drag up or down the column at X, then the same
#   drag_from_to X0 Y0 X1 Y1    a held left drag from one point to the other, then the same
#   press_keys KEY...           keys to the window, as xdotool names them (space, Right)
#   press_key_times KEY N       a key pressed N times
#   quit_viewer                 Ctrl+Q, and the program's end awaited; viewer_status holds
#                               its exit code, or "stopped" where it had to be stopped

viewer_pid='' viewer_window='' viewer_status='' picture_left='' picture_top=''
viewer_notes=/dev/null viewer_start_seconds=120

screenshot() { timeout 20 import -window root -depth 8 "ppm:$1" 2>>"$viewer_notes"; }

crop() { convert "$1" -background "$backdrop" -flatten -alpha off -crop "$4x$5+$2+$3" +repage "$6"; }

# The colour of a constant of the viewer's text drawing, as ImageMagick names it: rgb(R,G,B).
viewer_colour() {
  sed -n "s/^inline constexpr panelhost::Rgba $1{\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *255};.*/rgb(\1,\2,\3)/p" \
    "$(dirname "${BASH_SOURCE[0]}")/../../host/view/text_drawing.h"
}
# Behind the picture, where it is see-through.
backdrop=$(viewer_colour backdrop)

# The picture's top-left, the client area's: the side panel's colour reaches its top row,
# the status line's its left column, and nothing to the left or above them (Wine's window
# edge, its menu bar) has that colour, whatever the picture shows. The window draws a moment
# after it is mapped.
locate_picture() {
  local colour box shot
  colour=$(viewer_colour panel_colour)
  shot=$(mktemp --suffix=.ppm)
  for _ in $(seq 30); do
    screenshot "$shot"
    # The bounding box of that colour's pixels, as WxH+X+Y, past a border of one pixel.
    box=$(convert "$shot" -fill black +opaque "$colour" -fill white -opaque "$colour" \
      -bordercolor black -border 1 -trim -format '%wx%h%O' info: 2>>"$viewer_notes" || true)
    if [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]]; then
      picture_left=$((BASH_REMATCH[1] - 1)) picture_top=$((BASH_REMATCH[2] - 1))
      rm -f "$shot"
      return 0
    fi
    sleep 1
  done
  echo "FAIL: the window shows no pixel of the side panel's colour $colour within 30 s (kept: $shot)"
  return 1
}

open_viewer() {
  local out=$1 err=$2
  shift 2
  # A session of its own, so that whatever of it is left at the end can be stopped by its id.
  setsid "$@" </dev/null >"$out" 2>"$err" &
  viewer_pid=$!
  # A first run creates the Wine prefix, which takes a while.
  local tenths
  for ((tenths = 0; tenths < viewer_start_seconds * 10; tenths += 5)); do
    viewer_window=$(timeout 10 xdotool search --onlyvisible --name '^gaugeview - ' 2>>"$viewer_notes" | head -n 1 || true)
    [ -z "$viewer_window" ] || return 0
    kill -0 "$viewer_pid" 2>/dev/null || break
    sleep 0.5
  done
  echo "FAIL: no gaugeview window within $viewer_start_seconds s, or the program ended first; its output:"
  cat "$out" "$err"
  return 1
}

on_screen() { echo "$((picture_left + $1)) $((picture_top + $2))"; }

window_box() {
  local X Y WIDTH HEIGHT
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$viewer_window" 2>>"$viewer_notes" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
  window_x=$X window_y=$Y window_width=$WIDTH window_height=$HEIGHT
}

# The pointer to the window's bottom right corner, on the status line, outside the picture:
# there no tooltip shows to cover what a screenshot shows. (Out of the window, the tooltip
# would stay: Wine with no window manager tells the window nothing of the pointer's leaving.)
park_pointer() {
  window_box
  timeout 10 xdotool mousemove $((window_x + window_width - 2)) $((window_y + window_height - 2)) 2>>"$viewer_notes"
}

click_at() {
  # shellcheck disable=SC2046  # the two coordinates, as two words
  timeout 10 xdotool mousemove $(on_screen "${1%,*}" "${1#*,}") click 1 2>>"$viewer_notes"
  park_pointer
}

drag_along() { drag_from_to "$1" "$2" "$1" "$3"; }

drag_from_to() {
  local x0=$1 y0=$2 x1=$3 y1=$4 dx dy steps step
  dx=$((x1 - x0)) dy=$((y1 - y0))
  # In steps of about 10 pixels, as a hand moves.
  steps=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 10))
  [ "$steps" -ge 1 ] || steps=1
  # shellcheck disable=SC2046  # the two coordinates, as two words
  timeout 10 xdotool mousemove $(on_screen "$x0" "$y0") mousedown 1 2>>"$viewer_notes"
  for ((step = 1; step < steps; step++)); do
    # shellcheck disable=SC2046
    timeout 10 xdotool mousemove $(on_screen $((x0 + (x1 - x0) * step / steps)) $((y0 + (y1 - y0) * step / steps))) \
      sleep 0.05 2>>"$viewer_notes"
  done
  # shellcheck disable=SC2046
  timeout 10 xdotool mousemove $(on_screen "$x1" "$y1") sleep 0.1 mouseup 1 2>>"$viewer_notes"
  park_pointer
}

press_keys() { timeout 60 xdotool windowfocus --sync "$viewer_window" key --delay 80 "$@" 2>>"$viewer_notes"; }
press_key_times() {
  timeout 60 xdotool windowfocus --sync "$viewer_window" key --delay 80 --repeat "$2" --repeat-delay 80 "$1" 2>>"$viewer_notes"
}

# Waits up to the seconds given for the viewer to end; true if it has.
viewer_ended_within() {
  local tenths
  for ((tenths = 0; tenths < $1 * 10; tenths++)); do
    kill -0 "$viewer_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

quit_viewer() {
  [ -n "$viewer_pid" ] || return 0
  viewer_status=
  if kill -0 "$viewer_pid" 2>/dev/null; then
    [ -z "$viewer_window" ] || press_keys ctrl+q || true
    if ! viewer_ended_within 30; then
      echo "FAIL: gaugeview did not end within 30 s of Ctrl+Q; stopped"
      kill -- -"$viewer_pid" 2>/dev/null || true
      viewer_status=stopped
    fi
  fi
  local status=0
  wait "$viewer_pid" 2>/dev/null || status=$?
  viewer_status=${viewer_status:-$status}
  viewer_pid='' viewer_window=''
}
