#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# tarnwick.exe under Wine, on an X server of its own with a fresh Wine
# prefix: the board comes up with its frame drawn, X makes a line with a real
# pointer, "X Has Won!" takes the board's place, and "End Game?" ends the
# program.
# Usage: play.sh <tarnwick.exe>, with TARNWICK_SCREEN naming the harness's
# screen reader.
# TARNWICK_SCREENSHOT=<file.png> also saves the board as shown (ImageMagick).
source "$(dirname "$0")/lib.sh"
need_exe "$1"
exe=$(realpath "$1")
# shellcheck source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"
source "$(dirname "$0")/wine.sh"

# Wine's programs go first, then the X server and the rest.
at_exit wine_stop

# The board's client area on screen, found by its red frame (look board).
BOARD_X=
BOARD_Y=
frame_on_screen() {
    local corner
    corner=$(look board 2>/dev/null) || return 1
    read -r BOARD_X BOARD_Y <<<"$corner"
}

# Every window's client area lies as far from where the X server puts it as
# the board's frame shows the board's own to: Wine may draw a border of its
# own around a window that no window manager decorates.
SHIFT_X=0
SHIFT_Y=0
wine_origin() {
    local x y
    read -r x y <<<"$(x_origin "$1")"
    echo "$((x + SHIFT_X)) $((y + SHIFT_Y))"
}

start_x
wine_prefix "$XS_DIR/wine"
step "Wine prefix made"
"$WINE64" "$exe" >"$XS_DIR/game.log" 2>&1 &
XS_GAME_PID=$!
wait_until 120 "the board window \"Tarnwick\"" visible Tarnwick
wait_until 20 "the board's red frame on screen" frame_on_screen
read -r base_x base_y <<<"$(x_origin Tarnwick)"
SHIFT_X=$((BOARD_X - base_x))
SHIFT_Y=$((BOARD_Y - base_y))
XS_ORIGIN=wine_origin
step "board up, client area at $BOARD_X,$BOARD_Y (X window's edge + $SHIFT_X,$SHIFT_Y)"

# X takes the bottom row (Image11, Image10, Image9), O two of the top.
play Image1 Image11 Image2 Image3 Image1 Image10 Image2 Image5
if [[ -n ${TARNWICK_SCREENSHOT:-} ]]; then
    sleep 1.5 # the clock's first tick
    import -silent -window "$(window_id Tarnwick)" "$TARNWICK_SCREENSHOT"
    step "board saved in $TARNWICK_SCREENSHOT"
fi
play Image1 Image9
wait_visible "X Has Won!" 20
wait_hidden Tarnwick
hidden "O Has Won!" || fail "\"O Has Won!\" came up for a line of X"
step "\"X Has Won!\" up, board hidden"

click "X Has Won!" "End Game?"
wait_game_exit 20
step "the program ended"
