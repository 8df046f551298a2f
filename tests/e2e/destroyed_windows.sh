#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Another program destroying one of the game's windows (xdotool windowclose) is taken as that window's close box, first without a window manager and then under openbox: Help brings the instructions and the credits back as fresh windows, a result window's loss brings back the board as "Play Again?" would, and the board's loss ends the game cleanly.
# Usage: destroyed_windows.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

# destroyed_and_back <title> <Help item key> <its "back to the game" label>
# <what>: the window, opened from Help, is destroyed by another program; the
# next Help command shows it again, as another X window, whose label takes
# it away as usual.
destroyed_and_back() {
    local title=$1 item=$2 back=$3 what=$4 id again
    keys Tarnwick alt+h "$item"
    wait_visible "$title"
    id=$(window_id "$title")
    xdotool windowclose "$id"
    wait_hidden "$title"
    game_running || fail "the game ended when $what was destroyed"
    keys Tarnwick alt+h "$item"
    wait_visible "$title" 5
    again=$(window_id "$title")
    [[ $again != "$id" ]] || fail "$what came back as the destroyed window"
    click "$title" "$back"
    wait_hidden "$title"
    step "$what destroyed ($1), and shown afresh by Help"
}

start_x
start_game "$1"
step "board up, no window manager"
destroyed_and_back Form4 i "Back to    the game." "the instructions window"
destroyed_and_back Credits c "Back to the game" "the credits window"

start_openbox
# openbox takes the board over (reparents it) before keys may reach it.
framed() {
    xprop -id "$(window_id Tarnwick)" _NET_FRAME_EXTENTS | grep -q =
}
wait_until 10 "openbox to frame the board" framed
step "openbox manages the screen"
destroyed_and_back Form4 i "Back to    the game." "the instructions window"
destroyed_and_back Credits c "Back to the game" "the credits window"

play Image1 Image3 Image2 Image6 Image1 Image4 Image2 Image7 Image1 Image5
wait_visible "X Has Won!" 5
xdotool windowclose "$(window_id "X Has Won!")"
wait_visible Tarnwick 5
game_running || fail "the game ended when the result window was destroyed"
step "the result window destroyed: the board is back"

xdotool windowclose "$(window_id Tarnwick)"
wait_game_exit 5
step "the board destroyed: the game ended"
