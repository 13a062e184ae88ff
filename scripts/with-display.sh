#!/usr/bin/env bash
# Runs a command on a private virtual X display with a small window manager:
#
#     scripts/with-display.sh CMD [ARGS...]
#
# Starts Xvfb on a display number that no other X server uses (the server picks it
# itself, so two runs at once never collide), requires a fresh authorisation cookie on it,
# starts openbox on it, runs CMD with DISPLAY and XAUTHORITY set, and tears both servers
# down whatever CMD does. Exits with CMD's exit code.
#
# Needs the Debian packages xvfb, xauth, openbox and x11-utils.
set -u

if [ $# -eq 0 ]; then
    echo "usage: $0 CMD [ARGS...]" >&2
    exit 2
fi

for tool in Xvfb xauth openbox xprop mcookie; do
    command -v "$tool" >/dev/null || { echo "with-display: $tool is missing" >&2; exit 2; }
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-display.XXXXXX")
xvfb_pid=""
wm_pid=""
cmd_pid=""

stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    stop "$cmd_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A cookie valid for whichever display number the server picks: a wildcard entry with no
# address and no display number.
export XAUTHORITY="$workdir/Xauthority"
: >"$XAUTHORITY"
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $(mcookie)" \
    | xauth -q -f "$XAUTHORITY" nmerge - || { echo "with-display: cannot write the cookie" >&2; exit 2; }

# Xvfb writes the display number it took to the given descriptor once it accepts clients.
mkfifo "$workdir/display"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!

display=""
read -r -t 60 display <"$workdir/display" || true
if [ -z "$display" ]; then
    echo "with-display: Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"

# The window manager keeps its files in the work folder, not in anybody's home.
HOME="$workdir" XDG_CONFIG_HOME="$workdir/config" XDG_CACHE_HOME="$workdir/cache" \
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!

# Ready once it has announced itself on the root window.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "with-display: openbox did not start:" >&2
    cat "$workdir/openbox.log" >&2
    exit 2
fi

# In the background so that a signal reaches the traps at once; the command keeps the
# terminal's standard input.
"$@" <&0 &
cmd_pid=$!
wait "$cmd_pid"
status=$?
cmd_pid=""
exit "$status"
