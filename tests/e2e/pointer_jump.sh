#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A pointer that jumps, as a touch screen, a pen or a remote desktop moves it: every move warps from a square straight onto a token source. X completes the bottom row; the press that would begin O's next drag announces "X Has Won!" and no drag begins, so O never gets the top row.
# Usage: pointer_jump.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

no_result_window() {
    hidden "X Has Won!" && hidden "O Has Won!"
}

# jump <token source> <square>: press on the source and release on the
# square, the pointer warped from place to place, never over the sky.
jump() {
    local fx fy tx ty
    read -r fx fy <<<"$(point Tarnwick "$1")"
    read -r tx ty <<<"$(point Tarnwick "$2")"
    xdotool mousemove "$fx" "$fy" sleep 0.1 mousedown 1 sleep 0.1 \
        mousemove "$tx" "$ty" sleep 0.1 mouseup 1 sleep 0.1
}

start_x
start_game "$1"
step "board up on display $DISPLAY"

jump Image1 Image11
jump Image2 Image3
jump Image1 Image10
jump Image2 Image4
jump Image1 Image9
holds_for 500 "a result window came up before any drag began after the line" no_result_window
step "X holds the bottom row; the pointer never crossed the sky"

read -r ox oy <<<"$(point Tarnwick Image2)"
read -r tx ty <<<"$(point Tarnwick Image5)"
xdotool mousemove "$ox" "$oy" sleep 0.1 mousedown 1
wait_visible "X Has Won!" 5
wait_hidden Tarnwick
step "the press on O announced X's line"

xdotool mousemove "$tx" "$ty" sleep 0.1 mouseup 1 sleep 0.1
read -r bx by <<<"$(point "X Has Won!" "client area")"
xdotool mousemove "$bx" "$by"
holds_for 1000 "\"O Has Won!\" came up after X had made the first line" \
    eval 'hidden "O Has Won!" && visible "X Has Won!"'
step "O's top row never happened; \"X Has Won!\" stands alone"
