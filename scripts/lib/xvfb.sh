# Shared by the scripts that show LinguaDesk on a private X server:
#   start_xvfb            starts Xvfb, exports DISPLAY; stop_xvfb ends it
#   wait_main_window PID  sets main_window to LinguaDesk's main window, or
#                         fails when PID ends or 60 seconds pass
xvfb_pid=""

start_xvfb() {
  local display_file display_number
  display_file="$(mktemp)"
  # -noreset: the server stays up when its last client ends, so the next
  # program started does not meet it in the middle of a reset
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  display_number="$(head -n1 "$display_file")"
  rm -f -- "$display_file"
  if [ -z "$display_number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display_number"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

stop_xvfb() {
  # wait, so that a next X server cannot lose its socket to this one's shutdown
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=""
}

# The loading dialog carries the same title (the main window adds its
# language to it); the main window is the one at
# least 300 pixels high.
wait_main_window() {
  local pid="$1" w height
  main_window=""
  for _ in $(seq 120); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "LinguaDesk ended before its main window appeared" >&2
      return 1
    fi
    for w in $(xdotool search --onlyvisible --name '^LinguaDesk( .*)?$' 2>/dev/null || true); do
      # the loading dialog may close between the search and this look
      height="$( (xdotool getwindowgeometry --shell "$w" 2>/dev/null || true) | sed -n 's/^HEIGHT=//p')"
      if [ -n "$height" ] && [ "$height" -ge 300 ]; then
        main_window="$w"
      fi
    done
    [ -n "$main_window" ] && return 0
    sleep 0.5
  done
  echo "the main window did not appear within 60 seconds" >&2
  return 1
}
