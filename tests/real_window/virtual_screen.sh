# shellcheck shell=bash
# An X virtual framebuffer of a test's own, for Windows programs to open real windows on.
# Xvfb picks a free display itself (-displayfd), so that runs side by side, and a desktop's
# own X server, never meet. Source this file, then:
#   start_virtual_screen WIDTHxHEIGHT FOLDER  starts it, exports DISPLAY; its log in FOLDER
#   stop_virtual_screen                       stops the server started, by its process id

virtual_screen_pid=''

start_virtual_screen() {
  local size=$1 folder=$2
  local number=$folder/display-number
  : >"$number"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" </dev/null >"$folder/xvfb.log" 2>&1 &
  virtual_screen_pid=$!
  # Xvfb writes its display's number once it takes clients.
  for _ in $(seq 100); do
    if grep -q '^[0-9]' "$number"; then
      DISPLAY=:$(head -n 1 "$number")
      export DISPLAY
      return 0
    fi
    kill -0 "$virtual_screen_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: Xvfb did not start within 10 s (its log: $folder/xvfb.log)"
  return 1
}

stop_virtual_screen() {
  [ -n "$virtual_screen_pid" ] || return 0
  kill "$virtual_screen_pid" 2>/dev/null || true
  wait "$virtual_screen_pid" 2>/dev/null || true
  virtual_screen_pid=''
}
