#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Space and Enter held down on a real X server, whose own auto-repeat sends each repeat as a release and a fresh press at the same moment, act once for each time the key goes down: held on the X token it picks X up and leaves it in the air, also where another program takes the keyboard for a moment meanwhile; held on "New Game" or on "Play Again?" it brings up the board and picks nothing up. Escape then leaves the board empty.
# Usage: held_keys.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/xsession.sh"

# squares: what the nine squares show, row by row ("none", "x" or "o").
squares() {
    local square left top right bottom shown=()
    for square in "${XS_SQUARES[@]}"; do
        read -r left top right bottom <<<"$(box Tarnwick "$square")"
        shown+=("$(look token $((left + 3)) $((top + 3)) $((right - left - 6)) $((bottom - top - 6)))")
    done
    echo "${shown[*]}"
}

empty_board() {
    [[ $(squares) == "none none none none none none none none none" ]]
}

# hold <title> <key>: the key held down for a second and a half in that
# window: Xvfb's own repeat starts after two thirds of a second and then
# sends some twenty repeats.
hold() {
    local id
    id=$(window_id "$1")
    [[ -n $id ]] || fail "no visible window \"$1\" to type into"
    xdotool windowactivate --sync "$id"
    sleep 0.3
    xdotool keydown "$2"
    sleep 1.5
    xdotool keyup "$2"
    sleep 0.3
}

# nothing_placed <what>: Escape puts back a token the held key may have
# left in the air; no square holds a token after it.
nothing_placed() {
    game_running || fail "the game exited after $1"
    keys Tarnwick Escape
    sleep 0.3
    empty_board || fail "after $1, and Escape, the squares show: $(squares)"
    step "$1: nothing placed"
}

start_x
start_openbox
start_game "$1"

for key in space Return; do
    hold Tarnwick "$key"
    nothing_placed "$key held on the X token"
done

# Held while another program takes the keyboard and gives it back: the X
# server repeats the key to the game again, and none of those repeats is a
# fresh press, though the game never saw the key go up.
xmessage -geometry 300x100+600+500 "another program" &
XS_SERVER_PIDS+=($!)
wait_visible xmessage 10
for key in space Return; do
    board=$(window_id Tarnwick)
    xdotool windowactivate --sync "$board"
    sleep 0.3
    xdotool keydown "$key"
    sleep 0.3
    xdotool windowactivate --sync "$(window_id xmessage)"
    sleep 0.8
    xdotool windowactivate --sync "$board"
    sleep 1.2
    xdotool keyup "$key"
    sleep 0.3
    nothing_placed "$key held on the X token while another program took the keyboard"
done

# " End     Game" comes last in the board's Tab order, "New Game" before it.
keys Tarnwick shift+Tab shift+Tab
hold Tarnwick space
nothing_placed "Space held on \"New Game\""

play Image1 Image3 Image2 Image6 Image1 Image4 Image2 Image7 Image1 Image5
wait_visible "X Has Won!" 5
hold "X Has Won!" Return
wait_visible Tarnwick
hidden "X Has Won!" || fail "Enter held on \"Play Again?\" left \"X Has Won!\" up"
nothing_placed "Enter held on \"Play Again?\""
