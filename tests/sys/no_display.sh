#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Started where no display can be had, the game must say so in one plain
# line and exit with status 1: not Qt's abort (status 134, a core dump) and
# not its lines about platform plugins. Cases: nothing names a display; a
# display number nothing listens on, with and without Qt's plugin debugging
# asking for more lines; an X server that refuses the connection for want of
# its cookie; a Wayland socket that is not there. Where the display opens,
# Qt's own start-up lines must still come out.
# Usage: no_display.sh <path to tarnwick>
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$here/../../harness/xsession.sh"
need xauth

game=${1:?usage: no_display.sh <path to tarnwick>}
[[ -x $game ]] || fail "no game executable at $game"
work=$XS_DIR

# A display number with no server: neither its socket nor its lock file.
silent=4242
while [[ -e /tmp/.X11-unix/X$silent || -e /tmp/.X$silent-lock ]]; do
    silent=$((silent + 1))
done

# An X server that lets in only clients with its cookie; the game gets none.
mkdir -m 700 "$work/runtime" "$work/home"
: >"$work/cookie"
xauth -q -f "$work/cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
start_x -auth "$work/cookie"
locked=$DISPLAY
unset DISPLAY

# run <environment>...: the game in that environment and no other.
run() {
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        "$@" "$game" >"$work/out" 2>"$work/err" </dev/null
}

# <the one line on stderr>|<environment>...
cases=(
    "tarnwick: cannot open a display: set DISPLAY or WAYLAND_DISPLAY|"
    "tarnwick: cannot open a display with DISPLAY=:$silent|DISPLAY=:$silent"
    "tarnwick: cannot open a display with DISPLAY=:$silent|DISPLAY=:$silent QT_DEBUG_PLUGINS=1"
    "tarnwick: cannot open a display with QT_QPA_PLATFORM=xcb, DISPLAY=:$silent|QT_QPA_PLATFORM=xcb DISPLAY=:$silent"
    "tarnwick: cannot open a display with DISPLAY=$locked|DISPLAY=$locked XAUTHORITY=$work/home/none"
    "tarnwick: cannot open a display with WAYLAND_DISPLAY=nothing-here|WAYLAND_DISPLAY=nothing-here"
)
for entry in "${cases[@]}"; do
    expected=${entry%%|*}
    read -ra environment <<<"${entry#*|}"
    status=0
    run "${environment[@]}" || status=$?
    what="with ${environment[*]:-no display}"
    [[ $status == 1 ]] || fail "$what: exit status $status, not 1; stderr:
$(cat "$work/err")"
    [[ $(<"$work/err") == "$expected" ]] || fail "$what: stderr is not the one line \"$expected\":
$(cat "$work/err")"
    [[ ! -s $work/out ]] || fail "$what: printed on stdout: $(cat "$work/out")"
done

# A display that opens: the start-up lines Qt was asked for are shown, and
# the game keeps running.
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 "$game" >"$work/out" 2>"$work/err" </dev/null &
XS_GAME_PID=$!
shown() { grep -q 'plugins/platforms' "$work/err"; }
wait_until 30 "Qt's plugin lines on stderr" shown
kill -0 "$XS_GAME_PID" 2>/dev/null || fail "the game ended on the offscreen platform:
$(cat "$work/err")"
grep -q 'cannot open a display' "$work/err" && fail "refused an offscreen display"

echo "${#cases[@]} ways without a display, each one line and status 1; start-up lines kept where it opens"
