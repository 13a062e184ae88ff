#!/usr/bin/env bash
# The Standalone starts, shows its window and quits cleanly when the window manager closes
# that window, as when a user clicks the window's close button.
#
# Usage: check-standalone.sh STANDALONE-PROGRAM
# Needs an X display (scripts/with-display.sh gives one) with a window manager; without
# DISPLAY it skips with exit code 77. Uses xwininfo (x11-utils) and wmctrl.
set -u

program=$1
title="Telvaro Dither"
start_limit=60   # seconds until the window must be there (generous: a loaded machine is slow)
quit_limit=20    # seconds from the close request to the program's exit

if [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no DISPLAY; run the tests under scripts/with-display.sh"
    exit 77
fi
[ -x "$program" ] || { echo "FAIL: no Standalone at $program"; exit 1; }
command -v wmctrl >/dev/null || { echo "FAIL: wmctrl is missing"; exit 1; }
command -v xwininfo >/dev/null || { echo "FAIL: xwininfo is missing (x11-utils)"; exit 1; }

log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!

finish() {
    local status=$1 message=$2
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    echo "$message"
    if [ "$status" -ne 0 ]; then
        echo "--- the Standalone's output:"
        cat "$log"
    fi
    rm -f "$log"
    exit "$status"
}

# A test runner that gives up on us must not leave the program running (it would hold the
# runner's output pipe open).
trap 'finish 1 "FAIL: interrupted"' INT TERM

# The program's top-level window, once it is mapped and viewable: the window manager's list
# gives the windows of our process, xwininfo their title and state.
window=""
deadline=$((SECONDS + start_limit))
while [ $SECONDS -lt $deadline ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; finish 1 "FAIL: the Standalone exited with $? before showing its window"; }

    for id in $(wmctrl -lp 2>/dev/null | awk -v p="$pid" '$3 == p { print $1 }'); do
        state=$(xwininfo -id "$id" 2>/dev/null)
        if grep -qF "Window id: $(printf '0x%x' "$id") \"$title\"" <<<"$state" \
           && grep -q "Map State: IsViewable" <<<"$state"; then
            window=$id
        fi
    done

    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || finish 1 "FAIL: no \"$title\" window within $start_limit s"
echo "window $window is up after ${SECONDS} s"

# Let it settle (audio device set-up, first paint) before asking it to close.
sleep 1
kill -0 "$pid" 2>/dev/null || { wait "$pid"; finish 1 "FAIL: the Standalone exited with $? while idle"; }

# A close request through the window manager, as the window's close button sends it.
wmctrl -i -c "$window" || finish 1 "FAIL: the window manager refused to close $window"

deadline=$((SECONDS + quit_limit))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
done

if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    sleep 2
    finish 1 "FAIL: still running $quit_limit s after the close request (sent TERM)"
fi

wait "$pid"
status=$?
[ "$status" -eq 0 ] || finish 1 "FAIL: the Standalone exited with $status after the close request"
finish 0 "the Standalone quit cleanly after the close request"
