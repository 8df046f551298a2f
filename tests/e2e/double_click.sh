#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A double-click is one click: on the right end of "To The Credits", which lies over the board's " End     Game", it swaps the instructions for the credits and leaves the program running.
# Usage: double_click.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

start_x
start_game "$1"
keys Tarnwick alt+h i
wait_visible Form4
step "\"Form4\" up over the board"

# Without a window manager both windows stand where their designs put them;
# where the two labels' boxes meet, in screen pixels:
read -r fl ft fr fb <<<"$(box Form4 "To The Credits")"
read -r bl bt br bb <<<"$(box Tarnwick " End     Game")"
left=$((fl > bl ? fl : bl))
right=$((fr < br ? fr : br))
top=$((ft > bt ? ft : bt))
bottom=$((fb < bb ? fb : bb))
((left + 4 < right && top + 4 < bottom)) \
    || fail "\"To The Credits\" does not lie over \" End     Game\" ($left..$right, $top..$bottom)"

xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click --repeat 2 --delay 80 1
wait_until 10 "the credits window, or the end" eval 'visible Credits || ! game_running'
game_running || fail "the double-click ended the program"
wait_hidden Form4
holds_for 1500 "the double-click ended the program" \
    eval 'game_running && visible Credits && visible Tarnwick'
step "one double-click: the credits are up, the program runs on"
