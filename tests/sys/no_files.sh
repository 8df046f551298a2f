#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The game keeps nothing and talks to no one: a whole game under strace, with a fresh home, must create or write no file and open no internet socket.
# Usage: no_files.sh <path to tarnwick>
#
# The game runs on an X server of its own, in an environment of nothing but
# a fresh home, fresh XDG folders and the display, and is played by a real
# pointer: X wins by drags, "Play Again?", "New Game", then File > Exit
# through its access keys. tests/sys/audit.sh judges the trace and says
# what it allows and why; the fresh folders must also be empty afterwards.
set -euo pipefail

readonly SKIP=77
game=${1:?usage: no_files.sh <path to tarnwick>}
[[ -x $game ]] || { echo "FAIL: no game executable at $game" >&2; exit 1; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool xwininfo strace; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed (tools/install-deps.sh test installs it)" >&2
        exit 1
    fi
done
if ! strace -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here (ptrace is not permitted)"
    exit "$SKIP"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-sys.XXXXXX")
xvfb_pid=
game_pid=
source "$here/../support/process.sh"
cleanup() {
    local status=$?
    trap - EXIT
    # strace first: it takes the game down with it.
    stop_pid "$game_pid"
    stop_pid "$xvfb_pid"
    if [[ $status -ne 0 && -s $work/game.log ]]; then
        echo "--- game output ---" >&2
        cat "$work/game.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until <seconds> <what> <command...>
wait_until() {
    local seconds=$1 what=$2 i
    shift 2
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out after ${seconds}s waiting for $what"
}

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
x_ready() { [[ $(<"$work/display") == [0-9]* ]]; }
wait_until 10 "the X server" x_ready
DISPLAY=":$(<"$work/display")"
export DISPLAY

# Nothing of this machine's own home or session leaks into the run: with no
# session bus address either, whatever Qt does without one shows up here.
home=$work/home
runtime=$work/runtime
mkdir -m 700 "$home" "$runtime" "$work/trace"
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    strace -ff -e trace=file,network -o "$work/trace/log" "$game" \
    >"$work/game.log" 2>&1 &
game_pid=$!

window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true
}
visible() { [[ -n $(window "$1") ]]; }
hidden() { ! visible "$1"; }

# at <title> <client height> <x> <y>: the screen pixel of a client-area
# point. Without a window manager a window is its client area plus, for the
# board, the menu bar above it.
at() {
    local id info x y h
    id=$(window "$1")
    [[ -n $id ]] || fail "no visible window \"$1\""
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "$((x + $3)) $((y + h - $2 + $4))"
}

# Client-area centres on the board, in pixels.
declare -A BOARD=(
    [X]="339 67" [O]="339 131"
    [Image3]="59 87" [Image4]="140 87"
    [Image11]="59 259" [Image10]="140 259" [Image9]="227 259"
    [bare]="5 320" [NewGame]="344 228"
)
board() {
    # shellcheck disable=SC2086
    at Tarnwick 335 ${BOARD[$1]}
}

# pointer <title> <client height> <x> <y>: moves the pointer there; a
# window that is not there ends the test.
pointer() {
    local p
    p=$(at "$@")
    # shellcheck disable=SC2086
    xdotool mousemove $p
}

# drop <token> <square>: press on the token, move across, release over
# the square.
drop() {
    local from to
    from=$(board "$1")
    to=$(board "$2")
    # shellcheck disable=SC2086
    xdotool mousemove $from mousedown 1 mousemove 600 300 mousemove $to mouseup 1
}

# The pointer leaves the square for the bare surface: the win check runs.
cross() {
    # shellcheck disable=SC2086
    pointer Tarnwick 335 ${BOARD[bare]}
}

# A traced game starts slowly.
wait_until 60 "the board" visible Tarnwick

# X takes the bottom row, Image11, Image10, Image9 from the left.
for move in "X Image11" "O Image3" "X Image10" "O Image4"; do
    # shellcheck disable=SC2086
    drop $move
    cross
done
visible Tarnwick || fail "the board went away before any line was complete"
drop X Image9
cross
wait_until 30 "\"X Has Won!\"" visible "X Has Won!"
wait_until 30 "the board to give way" hidden Tarnwick

pointer "X Has Won!" 213 84 168
xdotool click 1
wait_until 30 "the board after \"Play Again?\"" visible Tarnwick
wait_until 30 "\"X Has Won!\" to go" hidden "X Has Won!"

# "New Game" rebuilds the board: a new window takes the old one's place.
old=$(window Tarnwick)
fresh_board() {
    local now
    now=$(window Tarnwick)
    [[ -n $now && $now != "$old" ]]
}
# shellcheck disable=SC2086
pointer Tarnwick 335 ${BOARD[NewGame]}
xdotool click 1
wait_until 30 "a fresh board after \"New Game\"" fresh_board

# File > Exit through the access keys; there is no window manager to give
# the board the keyboard, so it is focused first.
xdotool windowfocus --sync "$(window Tarnwick)"
xdotool key alt+f
sleep 0.3
xdotool key x
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until 30 "the game to end" game_gone
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "the game ended with status $status"

echo "--- what the game did to files and sockets ---"
verdict=0
bash "$here/audit.sh" "$game" "$runtime" "$work/trace"/log.* || verdict=$?
left=$(find "$home" "$runtime" -mindepth 1 -printf '  %p\n')
if [[ -n $left ]]; then
    echo "FAIL: the game left files in its fresh folders:" >&2
    echo "$left" >&2
    exit 1
fi
[[ $verdict -eq 0 ]] || fail "the game did what it must not (FORBIDDEN above)"
echo "no file created or written, no internet socket, fresh folders still empty"
