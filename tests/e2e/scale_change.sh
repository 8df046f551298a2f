#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Under openbox, the desktop's Xft/DPI changes while a game is on (96, 144 and 192 dpi, through an XSETTINGS manager): in the middle of a pointer drag, of a keyboard carry, and between moves. Each time the board takes its designed size at the new scale, whole on the screen, shows the tokens the game holds, and takes the pointer where it draws; the instructions window, shown and hidden before the change, comes back at its size for the new scale; a game played on to a win brings up "X Has Won!", loaded before the first change, at the size designed for the scale of the moment.
# Usage: scale_change.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

size_of() {
    local info
    info=$(xwininfo -id "$(window_id "$1")")
    echo "$(sed -n 's/^ *Width: *//p' <<<"$info") $(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# scaled <width> <height>: a size in pixels at scale 1, in device pixels at
# XS_SCALE, to the nearest, as Qt sizes a window (15 twips to a pixel).
scaled() {
    px $(($1 * 15)) $(($2 * 15))
}

sized() {
    game_running || fail "the game died"
    [[ $(size_of "$1") == "$2" ]]
}

# rescale <dpi>: the desktop's new DPI, and the board at its size for it.
rescale() {
    set_xft_dpi "$1"
    XS_SCALE=$(($1 * 100 / 96))
    local want
    want=$(scaled $BOARD_SIZE)
    wait_until 10 "the board to become $want at $1 dpi" sized Tarnwick "$want"
    # Wholly on the 1024 x 768 screen with openbox's frame, as placed at
    # the start.
    local id info x y w h extents l r t b
    id=$(window_id Tarnwick)
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    read -r w h <<<"$want"
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    read -r l r t b <<<"${extents:-0 0 0 0}"
    ((x - l >= 0 && y - t >= 0 && x + w + r <= 1024 && y + h + b <= 768)) \
        || fail "at $1 dpi the board runs off the screen: $w x $h at $x,$y, frame $l $r $t $b"
    step "$1 dpi: the board is $want at $x,$y"
}

# shows <marks>: the board draws these marks.
shows() {
    local want=$1
    wait_until 5 "the board to show $1" eval '[[ $(drawn) == "$want" ]]'
}

start_x
start_openbox
start_xsettingsd 96
start_game "$1"
BOARD_SIZE=$(size_of Tarnwick)
shows .........
step "board up at 96 dpi, $BOARD_SIZE"

# instructions <what>: the instructions window, from the Help menu, at its
# designed size for the scale of the moment; then back to the game, which
# hides it.
instructions() {
    keys Tarnwick alt+h i
    wait_visible Form4
    local w h want
    read -r _ _ w h <<<"$(place Form4 "client area")"
    want=$(px "$w" "$h")
    wait_until 5 "the instructions window to be $want $1" sized Form4 "$want"
    click Form4 "Back to    the game."
    wait_hidden Form4
    step "the instructions window $1: $want"
}
instructions "at 96 dpi"

# A drag under way through the change: X pressed at 96 dpi, released over
# the middle square where the board draws it at 144. It lands there, or
# ends placed nowhere, as a lost release does; either way the board shows
# what the game holds, and the game goes on.
read -r fx fy <<<"$(point Tarnwick Image1)"
xdotool mousemove "$fx" "$fy" mousedown 1 mousemove 600 300
rescale 144
read -r tx ty <<<"$(point Tarnwick Image7)"
xdotool mousemove "$tx" "$ty" mouseup 1
move_to Tarnwick bare
for ((i = 0; i < 20; i++)); do
    [[ $(drawn) == ....x.... ]] && break
    sleep 0.1
done
case $(drawn) in
....x....) step "the drag through the change landed on the middle square" ;;
.........)
    step "the drag through the change ended unplaced"
    play Image1 Image7
    ;;
*) fail "after a drag through the change the board shows $(drawn)" ;;
esac
shows ....x....
instructions "shown again at 144 dpi"

# Between moves, down, up, and on to scale 2, where the board no longer
# fits where it stood and moves.
rescale 96
shows ....x....
play Image2 Image4
shows .o..x....
rescale 144
shows .o..x....
play Image1 Image3
shows xo..x....
# O carried from the keyboard through the change, from the middle square
# to the one on its right (the focus went to O with the turn): it stays
# there in the air, drawn on that square, and Space puts it down there.
keys Tarnwick space Right
shows xo..xo...
rescale 192
shows xo..xo...
keys Tarnwick space
move_to Tarnwick bare
shows xo..xo...
rescale 144
shows xo..xo...
play Image1 Image9
wait_visible "X Has Won!"
wait_hidden Tarnwick
read -r _ _ w h <<<"$(place "X Has Won!" "client area")"
want=$(px "$w" "$h")
wait_until 5 "\"X Has Won!\" to be $want at 144 dpi" sized "X Has Won!" "$want"
hidden "O Has Won!" || fail "\"O Has Won!\" came up for a line of X"
step "a line of X, played through four changes of scale: \"X Has Won!\", $want"
