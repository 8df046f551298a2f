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

start_x
start_wine_game "$exe"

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
