#!/usr/bin/env bash
# Runs a command with HOME and the XDG folders pointed into a build folder:
#
#     scripts/in-build-home.sh BUILD_DIR CMD [ARGS...]
#
# Building loads the plug-in (the LV2 target's post-build step asks it for its manifest), and
# a plug-in that loads makes its per-user settings file. Run through this, a build or a test
# run writes that file under BUILD_DIR/home, never into the user's own folders.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR CMD [ARGS...]" >&2
    exit 2
fi

home="$(mkdir -p "$1/home" && cd "$1/home" && pwd)"
shift
mkdir -p "$home/.config" "$home/.local/share"
exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$@"
