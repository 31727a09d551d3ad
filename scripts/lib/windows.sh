# Bounded ways to find and drive the program's windows under a virtual X display, for the scripts
# that check it end to end. Source it; every function fails with a message on standard error
# rather than wait without end.
#
# A program can hold more than one top-level window with the same title (Qt makes an unmapped one
# beside a message box), so a window is always looked for among the shown windows of the
# program's own process.

# hold_display: keeps a client of its own connected to the display until the display ends. An X
# server resets when its last client leaves, and a program that connects during the reset fails
# to start: a session that starts one program after another holds the display first.
hold_display() {
  xprop -root -spy >/dev/null 2>&1 &
}

# shown_window TITLE PID [SECONDS]: prints the id of the shown window titled TITLE (exactly) of
# process PID, once it has appeared; fails if it has not within SECONDS (default 10) or the
# process has ended. (Without --all, xdotool takes a window of the process or of the title.)
shown_window() {
  local title=$1 pid=$2 seconds=${3:-10} window
  local deadline=$((SECONDS + seconds))
  while :; do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before its window \"$title\" was shown" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the window \"$title\" was not shown within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

# press_until_ended TITLE PID KEY [SECONDS]: presses KEY in the shown window TITLE of process PID,
# again each second, until the process has ended; fails, naming the last reason the key did not
# arrive, if it has not ended within SECONDS (default 20). The process is then left to the caller.
press_until_ended() {
  local title=$1 pid=$2 key=$3 seconds=${4:-20} window reason="the window was never shown"
  local deadline=$((SECONDS + seconds))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the program did not end within $seconds s of pressing $key in \"$title\" ($reason)" >&2
      return 1
    fi
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
      reason=$(xdotool key --window "$window" "$key" 2>&1) && reason="the key was sent, the window stayed"
    fi
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  # A window that closes on the press can take the release with it; the server would then repeat
  # the key, held down, into whatever window is shown next.
  xdotool keyup "$key" 2>/dev/null || true
}

# ended_within PID SECONDS: waits up to SECONDS for process PID (a child of this shell) to end,
# then prints its exit status; fails if it is still running.
ended_within() {
  local pid=$1 seconds=$2 status=0
  local deadline=$((SECONDS + seconds))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the program did not end within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
  wait "$pid" || status=$?
  echo "$status"
}
