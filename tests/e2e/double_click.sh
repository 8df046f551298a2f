#!/usr/bin/env bash
# A double-click is one click: on the right end of "To The Credits", which lies over the board's " End     Game", it swaps the instructions for the credits and leaves the program running.
# Usage: double_click.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x
start_game "$1"
keys Tarnwick alt+h i
wait_visible Form4
step "\"Form4\" up over the board"

# Without a window manager both windows stand where their designs put them.
# The two labels' rectangles in screen pixels, left top right bottom:
# "To The Credits" (4200, 4800, 1335 x 615 twips in Form4) and " End     Game"
# (4800, 4080, 855 x 735 on the board).
read -r fx fy <<<"$(origin Form4)"
read -r bx by <<<"$(origin Tarnwick)"
left=$(( (fx + 280) > (bx + 320) ? fx + 280 : bx + 320 ))
right=$(( (fx + 369) < (bx + 377) ? fx + 369 : bx + 377 ))
top=$(( (fy + 320) > (by + 272) ? fy + 320 : by + 272 ))
bottom=$(( (fy + 361) < (by + 321) ? fy + 361 : by + 321 ))
((left + 4 < right && top + 4 < bottom)) \
    || fail "\"To The Credits\" does not lie over \" End     Game\" ($left..$right, $top..$bottom)"

xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click --repeat 2 --delay 80 1
wait_until 10 "the credits window, or the end" eval 'visible Credits || ! game_running'
game_running || fail "the double-click ended the program"
wait_hidden Form4
holds_for 1500 "the double-click ended the program" \
    eval 'game_running && visible Credits && visible Tarnwick'
step "one double-click: the credits are up, the program runs on"
