#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Natively on Wayland, where a program cannot know where its windows lie, X's moves land on the board while the instructions window is open beside it, the first motion over the bare board brings up the result, and the drags write nothing to the game's output.
# Usage: wayland_moves.sh <path to tarnwick>, with TARNWICK_SCREEN naming
# the harness's screen reader.
# The game runs in weston, nested in the test's own X server; the pointer
# and keys go to weston through xdotool, and the windows are found on the
# screen's pixels (look), since the X server sees only weston's one window.
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

GAME=$1
need weston

# Wide enough that weston, which places each new window at random, often
# keeps the two windows apart.
WIDTH=1920
HEIGHT=1200

BOARD=
OTHERS=()
BOARD_HOME=
# find_windows: BOARD becomes the client origin ("x y") of the board when
# it is whole on screen, its red frame unbroken, and empty otherwise;
# OTHERS the origins of the game's other windows. BOARD_HOME, where the
# board was first found, holds no other window, even while one covers the
# board.
find_windows() {
    BOARD=
    OTHERS=()
    local kind x y
    while read -r kind x y; do
        if [[ $kind == board ]]; then
            BOARD="$x $y"
        elif [[ "$x $y" != "$BOARD_HOME" ]]; then
            OTHERS+=("$x $y")
        fi
    done < <(look windows)
}

board_up() {
    find_windows
    [[ -n $BOARD ]]
}

# Another window is up, maybe over the board.
instructions_up() {
    find_windows
    [[ ${#OTHERS[@]} -eq 1 ]]
}

# The board's client area lies where its pixels show it; the harness aims
# at its places from there.
board_origin() {
    [[ $1 == Tarnwick && -n $BOARD ]] || fail "no board on screen to point into"
    echo "$BOARD"
}
XS_ORIGIN=board_origin

token_on() {
    local left top right bottom
    read -r left top right bottom <<<"$(box Tarnwick "$1")"
    [[ $(look token $((left + 3)) $((top + 3)) $((right - left - 6)) $((bottom - top - 6))) == "$2" ]]
}

# start_game_here: the game on weston, its board found on screen.
start_game_here() {
    start_game_on_weston "$GAME"
    BOARD_HOME=
    wait_until 20 "the board on screen" board_up
    BOARD_HOME=$BOARD
}

# The two windows, with room for the frames weston's clients draw around
# them, do not meet: left top right bottom of each, in screen pixels.
apart() {
    local bx by ix iy bw bh iw ih
    read -r bx by <<<"$BOARD"
    read -r ix iy <<<"${OTHERS[0]}"
    read -r _ _ bw bh <<<"$(place_px Tarnwick "client area")"
    read -r _ _ iw ih <<<"$(place_px Form4 "client area")"
    local b=($((bx - 20)) $((by - 80)) $((bx + bw + 20)) $((by + bh + 20)))
    local i=($((ix - 20)) $((iy - 60)) $((ix + iw + 20)) $((iy + ih + 20)))
    ((b[2] < i[0] || i[2] < b[0] || b[3] < i[1] || i[3] < b[1]))
}

start_weston "$WIDTH" "$HEIGHT"
step "weston up on display $DISPLAY, socket $XS_WESTON_SOCKET"

# The instructions window must not land on the board; weston places it
# where it likes, so a game whose windows overlap is started again.
for attempt in 1 2 3 4 5 6 7 8; do
    start_game_here
    step "board at $BOARD"
    # Help, Instructions by the menu's access keys, typed into weston's
    # window with the pointer resting in it.
    xdotool key alt+h i
    wait_until 10 "the instructions window on screen" instructions_up
    step "instructions window at ${OTHERS[0]}"
    [[ -n $BOARD ]] && apart && break
    ((attempt < 8)) || fail "the instructions window landed on the board $attempt times"
    step "it lies over the board: starting again"
    stop_pid "$XS_GAME_PID"
    XS_GAME_PID=
done
INSTRUCTIONS=${OTHERS[0]}

# Every drag passes over the instructions window on its way.
read -r ix iy <<<"$INSTRUCTIONS"
XS_DRAG_VIA="$((ix + 200)) $((iy + 180))"

# mark <token source> <square> <mark>: one drop, and the square then shows
# the mark.
mark() {
    drop "$1" "$2"
    park
    wait_until 10 "$3 on $2" token_on "$2" "$3"
}

# X takes the bottom row, Image11, Image10, Image9 from left to right; each
# move is followed by the pointer crossing the bare board.
read -r bare_x bare_y <<<"$(point Tarnwick bare)"
said=$(wc -c <"$XS_DIR/game.log")
mark Image1 Image11 x
xdotool mousemove "$bare_x" "$bare_y"
mark Image2 Image3 o
xdotool mousemove "$bare_x" "$bare_y"
mark Image1 Image10 x
xdotool mousemove "$bare_x" "$bare_y"
mark Image2 Image5 o
xdotool mousemove "$bare_x" "$bare_y"
mark Image1 Image9 x
step "five moves landed"
if (($(wc -c <"$XS_DIR/game.log") > said)); then
    tail -c +$((said + 1)) "$XS_DIR/game.log" >&2
    fail "the game wrote the lines above during the moves"
fi
board_up || fail "the board went away at the winning drop, before any motion over it"
[[ ${OTHERS[*]} == "$INSTRUCTIONS" ]] || fail "a result window came up at the winning drop"

result_up() {
    find_windows
    [[ -z $BOARD && ${#OTHERS[@]} -eq 2 ]]
}
xdotool mousemove "$bare_x" "$bare_y"
wait_until 10 "the board to give way to the result window" result_up
step "the motion over the bare board brought up the result: ${OTHERS[*]}"

if grep -i 'grab' "$XS_DIR/game.log" >&2; then
    fail "the game wrote about grabbing the pointer"
fi
