#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Under openbox, which offers to minimise even a window that asks for no minimise box, the instructions window and a result window come straight back when it minimises them, active and in front; the result window then still brings back the board. The board, which has a minimise box, stays minimised.
# Usage: never_minimised.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

# active_in_front <window id>: the window has the keyboard and lies above
# every other window, as the window manager reports them.
active_in_front() {
    local stack
    stack=$(xprop -root _NET_CLIENT_LIST_STACKING)
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" && ${stack##* } == $(printf '0x%x' "$1") ]]
}

iconic() {
    xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'
}

# minimised_and_back <title>: the window manager minimises the window; it
# is on the screen again at once, the same window, and stays so.
minimised_and_back() {
    local id
    id=$(window_id "$1")
    [[ -n $id ]] || fail "no visible window \"$1\""
    xdotool windowminimize "$id"
    sleep 0.3
    wait_visible "$1" 5
    [[ $(window_id "$1") == "$id" ]] || fail "another \"$1\" came up instead of the first"
    wait_until 5 "\"$1\" to be active and in front" active_in_front "$id"
    holds_for 500 "\"$1\" went back to the minimised state" eval "! iconic $id"
    game_running || fail "the game ended after \"$1\" was minimised"
    step "\"$1\" minimised by openbox: back at once, active and in front"
}

start_x
start_openbox
start_game "$1"
step "board up under openbox"

keys Tarnwick alt+h i
wait_visible Form4
minimised_and_back Form4
keys Form4 Escape
wait_hidden Form4

play Image1 Image3 Image2 Image6 Image1 Image4 Image2 Image7 Image1 Image5
wait_visible "X Has Won!" 5
minimised_and_back "X Has Won!"
keys "X Has Won!" Return
wait_visible Tarnwick
step "\"Play Again?\" still brings back the board"

board=$(window_id Tarnwick)
xdotool windowminimize "$board"
wait_until 5 "the board to be minimised" iconic "$board"
holds_for 1000 "the board came back from the minimised state by itself" iconic "$board"
game_running || fail "the game ended with the board minimised"
step "the board, with its minimise box, stays minimised"
