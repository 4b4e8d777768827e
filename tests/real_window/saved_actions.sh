# shellcheck shell=bash
# gaugeview's start options and its actions saved as a scenario, in the real window; sourced
# by real_window.sh, whose stills, views and checks it uses.
#
# The example panel started with a token and a scenario: once the scenario has acted and the
# gauges settled, the window shows gaugehost's still of the same options. Then, paused and
# reset, the gear lamps clicked, frames stepped, the power lever dragged with frames stepped
# between its moves, more frames, and File's Save actions as scenario (Ctrl+Shift+S) given a
# path typed into its dialog: gaugehost plays the saved file for the frames its last line
# names, which are the frames stepped, to the window's picture, pixel for pixel.

echo "0 airspeed 0:0 2:180" >"$screens/climb.txt"
still started --token 307=1 --scenario "$screens/climb.txt" --seconds 8
view started --scale 1 --token 307=1 --scenario "$screens/climb.txt"
locate_picture
park_pointer
sleep 6
shows_within started "$picture_region" started 20 ||
  fail "started with a token and a scenario, the window is not gaugehost's still of the same options (started.ppm)"
quit started

saved=$screens/saved-actions.txt
rm -f "$saved"
view saving --scale 1
locate_picture
park_pointer
press_keys space F5
click_at "$lamps_click"
press_key_times Right 5
# The lever held from rest up the power column, a frame stepped after each move.
# shellcheck disable=SC2046  # the two coordinates, as two words
timeout 10 xdotool mousemove $(on_screen "$power_column_x" "$drag_from_y") mousedown 1 2>>"$viewer_notes"
saving_moves=6
for ((move = 1; move <= saving_moves; move++)); do
  press_keys Right
  # shellcheck disable=SC2046
  timeout 10 xdotool mousemove $(on_screen "$power_column_x" $((drag_from_y - (drag_from_y - drag_to_y) * move / saving_moves))) \
    2>>"$viewer_notes"
done
timeout 10 xdotool mouseup 1 2>>"$viewer_notes"
park_pointer
press_key_times Right 20
saving_frames=$((5 + saving_moves + 20))
sleep 1
screenshot "$screens/saving.ppm"
press_keys ctrl+shift+s
dialog=''
for _ in $(seq 40); do
  dialog=$(timeout 10 xdotool search --onlyvisible --name '^Save the actions as a scenario$' 2>>"$viewer_notes" | head -n 1 || true)
  [ -z "$dialog" ] || break
  sleep 0.5
done
if [ -z "$dialog" ]; then
  fail "Ctrl+Shift+S shows no dialog to save the actions in"
else
  # The file name's field has the focus, its suggestion selected: the path typed replaces it.
  timeout 30 xdotool windowfocus --sync "$dialog" key --delay 80 ctrl+a type --delay 20 "$(winepath -w "$saved")" \
    2>>"$viewer_notes"
  timeout 10 xdotool key --delay 80 Return 2>>"$viewer_notes"
  for _ in $(seq 40); do
    [ ! -s "$saved" ] || break
    sleep 0.5
  done
fi
quit saving
if [ -s "$saved" ]; then
  seconds=$(sed -n 's/^# the window showed frame \([0-9]*\) (gaugehost --seconds \([0-9.]*\))$/\1 \2/p' "$saved")
  [ "${seconds% *}" = "$saving_frames" ] ||
    fail "the saved actions name the frame ${seconds% *}, not the $saving_frames stepped ($saved)"
  grep -q "^0 click $lamps_click\$" "$saved" || fail "the saved actions have no click of the lamps at 0 ($saved)"
  [ "$(grep -c ' drag ' "$saved")" = "$saving_moves" ] || fail "the saved actions hold no drag piece a move ($saved)"
  still saved --scenario "$saved" --seconds "${seconds#* }"
  shows "$screens/saving.ppm" "$picture_region" saved ||
    fail "gaugehost's play of the saved actions is not the window's picture at its frame (saving.ppm, $saved)"
else
  fail "the actions were not saved as $saved"
fi
