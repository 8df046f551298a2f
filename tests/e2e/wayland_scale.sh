#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# On Wayland, the board dragged by its title bar from an output at scale 1 to one at scale 2 and back takes its designed size on each, exact in device pixels, with a token carried from the keyboard still in the air through each move, and a pointer drop on a square's centre lands and is drawn on either output.
# Usage: wayland_scale.sh <path to tarnwick>
# weston runs two outputs, X1 at scale 1 and X2 at scale 2, side by side in
# its layout and as two X windows in the test's own X server; the board is
# found on the screen's pixels by its red frame, at either scale.
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

GAME=$1
need weston

# Each output's size in weston's layout, room for the board with Qt's title
# bar; X2's window on the X screen is twice that, from x = WIDTH.
WIDTH=640
HEIGHT=600

# The board's client origin, from its red frame and where the frame lies in
# it at the scale of the moment (XS_SCALE).
board_origin() {
    local left top right bottom fl ft
    read -r left top right bottom <<<"$(look redframe)"
    [[ $left != none ]] || fail "no board on screen to point into"
    read -r fl ft _ _ <<<"$(place_px Tarnwick frame)"
    echo "$((left - fl)) $((top - ft))"
}
XS_ORIGIN=board_origin

# framed <scale>: the red frame shows whole, of its designed size at that
# scale in percent, on the output of that scale.
framed() {
    local left top right bottom want_w want_h x0=0
    read -r left top right bottom <<<"$(look redframe)"
    [[ $left != none ]] || return 1
    read -r _ _ want_w want_h <<<"$(XS_SCALE=$1 place_px Tarnwick frame)"
    ((${1} == 200)) && x0=$WIDTH
    FRAME="$((right - left + 1)) x $((bottom - top + 1)) at $left,$top"
    ((right - left == want_w && bottom - top == want_h && left >= x0 && right < x0 + WIDTH * $1 / 100))
}

drawn_is() {
    [[ $(drawn) == "$1" ]]
}

# shows <marks>: the board draws these marks, "x", "o" or "." by square.
shows() {
    wait_until 5 "the board to show $1" drawn_is "$1"
}

# title_y: the row of Qt's title bar above the board, in screen pixels, on
# an output of scale XS_SCALE.
title_y() {
    local x y top
    read -r x y <<<"$(origin Tarnwick)"
    top=$(look top $((x + 1)) "$y")
    echo $((top + 15 * XS_SCALE / 100))
}

XS_WESTON_SCALES="1 2" start_weston "$WIDTH" "$HEIGHT"
step "weston up on display $DISPLAY: X1 at scale 1, X2 at scale 2"
start_game_on_weston "$GAME"
wait_until 20 "the board on X1, $(XS_SCALE=100 place_px Tarnwick frame | cut -d' ' -f3-) at scale 1" framed 100
step "board on X1: frame $FRAME"

# X dropped by the pointer on the middle square at scale 1; then O, which
# has the keyboard with the turn, picked up by Space and carried to the
# square on its right.
drop Image1 Image7
park
shows ....x....
xdotool key space Right
shows ....xo...
step "X dropped on the middle square; O carried from the keyboard to its right"

# The board dragged by its title bar onto X2: first to X1's right edge,
# then, from where its title bar shows on X2, on until it lies wholly there.
read -r x _ <<<"$(origin Tarnwick)"
y=$(title_y)
xdotool mousemove $((x + 60)) "$y" mousedown 1
for to in $((x + 160)) $((WIDTH - 40)) $((WIDTH - 4)); do
    sleep 0.1
    xdotool mousemove "$to" "$y"
done
xdotool mouseup 1
sleep 0.3
xdotool mousemove $((WIDTH + 20)) $((2 * y)) mousedown 1
for to in 60 120 200; do
    sleep 0.1
    xdotool mousemove $((WIDTH + to)) $((2 * y))
done
xdotool mouseup 1
park
XS_SCALE=200
wait_until 10 "the board on X2, $(place_px Tarnwick frame | cut -d' ' -f3-) at scale 2" framed 200
step "board on X2: frame $FRAME"
game_running || fail "the game died in the move"

# The carried O is still in the air on its square; Space puts it down
# there, and X dropped by the pointer lands on the top left square.
shows ....xo...
xdotool key space
shows ....xo...
drop Image1 Image3
park
shows x...xo...
step "at scale 2: O put down from the keyboard, X dropped by the pointer"

# And back to X1, O carried again, from the middle square to the one below
# it: the title bar dragged to X2's left edge, then on from where it shows
# on X1 until the board lies wholly there.
xdotool key space Down
shows x...xo.o.
read -r x _ <<<"$(origin Tarnwick)"
y=$(title_y)
xdotool mousemove $((x + 120)) "$y" mousedown 1
for to in $((x + 60)) $((WIDTH + 40)) $((WIDTH + 8)); do
    sleep 0.1
    xdotool mousemove "$to" "$y"
done
xdotool mouseup 1
sleep 0.3
y=$((y / 2))
xdotool mousemove $((WIDTH - 20)) "$y" mousedown 1
for to in 100 250 420; do
    sleep 0.1
    xdotool mousemove $((WIDTH - to)) "$y"
done
xdotool mouseup 1
park
XS_SCALE=100
wait_until 10 "the board back on X1, $(place_px Tarnwick frame | cut -d' ' -f3-) at scale 1" framed 100
step "board back on X1: frame $FRAME"
shows x...xo.o.
xdotool key space
shows x...xo.o.
drop Image1 Image4
park
shows xx..xo.o.
step "at scale 1 again: O put down from the keyboard, X dropped by the pointer"
