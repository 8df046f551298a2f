#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# On Wayland, where Qt draws every window's title bar itself, with maximise and minimise buttons the designs leave out, every button and a double-click on the title bar of the board, the instructions, the credits and a result window leave the game alive and its windows at their own size, and the game plays on to a win; only the board stays minimised, and minimising it puts back a token carried from the keyboard.
# Usage: wayland_title_bars.sh <path to tarnwick>
# The game runs in weston, nested in the test's own X server; the windows
# are found on the screen's pixels, as in wayland_moves.sh.
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

GAME=$1

WIDTH=1280
HEIGHT=1024

alive() {
    game_running || fail "the game died: $(tail -n 3 "$XS_DIR/game.log")"
}

# window_at <kind>: the client origin "x y" of the game's window of that
# kind ("board" or "window") on screen, empty if none.
window_at() {
    look windows | awk -v kind="$1" '$1 == kind { print $2, $3; exit }'
}

# bar <x y> <client width in twips>: the title bar Qt draws above a client
# area at that origin: "y close maximise minimise", the row and the three
# buttons' columns.
bar() {
    local x y top right
    read -r x y <<<"$1"
    top=$(look top $((x + 1)) "$y")
    right=$((x + $2 / 15 + 3))
    echo "$((top + 15)) $((right - 17)) $((right - 40)) $((right - 63))"
}

# title_bar_tries <kind> <client width in twips>: maximise, then a
# double-click on the title, then maximise again; the window stays where it
# was, at its own size, and the game lives.
title_bar_tries() {
    local at bar_y close max x
    at=$(window_at "$1")
    [[ -n $at ]] || fail "no $1 on screen"
    read -r bar_y close max _ <<<"$(bar "$at" "$2")"
    read -r x _ <<<"$at"
    xdotool mousemove "$max" "$bar_y" click 1
    sleep 0.5
    xdotool mousemove $((x + 80)) "$bar_y" click --repeat 2 --delay 80 1
    sleep 0.5
    xdotool mousemove "$max" "$bar_y" click 1
    sleep 0.5
    park
    alive
    wait_until 5 "the $1 back at $at" at "$1" "$at"
    step "$1 at $at: maximise, double-click, maximise; still there, its own size"
    CLOSE=$close
    BAR_Y=$bar_y
}

# minimise_tries <client width in twips>: the minimise button Qt draws on
# a window whose design has none. The window comes straight back, where
# weston places it anew, and the game lives.
minimise_tries() {
    local at bar_y min
    at=$(window_at window)
    [[ -n $at ]] || fail "no window on screen"
    read -r bar_y _ _ min <<<"$(bar "$at" "$1")"
    xdotool mousemove "$min" "$bar_y" click 1
    park
    sleep 0.5
    wait_until 10 "the window back after its minimise button" up window
    alive
    step "window at $at minimised: back at $(window_at window)"
}

# up <kind>, gone <kind>, at <kind> <x y>: for wait_until, which runs them
# again and again.
up() {
    [[ -n $(window_at "$1") ]]
}

gone() {
    [[ -z $(window_at "$1") ]]
}

at() {
    [[ $(window_at "$1") == "$2" ]]
}

start_weston "$WIDTH" "$HEIGHT"
start_game_on_weston "$GAME"
wait_until 20 "the board on screen" up board
BOARD=$(window_at board)
read -r client_width <<<"$(place Tarnwick "client area" | cut -d' ' -f3)"
title_bar_tries board "$client_width"

# The instructions and the credits windows, each in turn alone beside the
# board, closed by their close buttons at the end. Each time, a click on
# the board's title gives it the keyboard first: when a window closes,
# weston hands the keyboard on in its own time, and keys sent meanwhile
# reach no window at all.
read -r board_bar_y _ <<<"$(bar "$BOARD" "$client_width")"
for item in i c; do
    xdotool mousemove $((${BOARD%% *} + 80)) "$board_bar_y" click 1
    park
    xdotool key alt+h "$item"
    wait_until 10 "the Help window on screen" up window
    if [[ $item == i ]]; then width=6465; else width=4680; fi
    minimise_tries "$width"
    title_bar_tries window "$width"
    xdotool mousemove "$CLOSE" "$BAR_Y" click 1
    park
    wait_until 10 "the Help window to close" gone window
    alive
done

# Minimised, the board is hidden from the screen, and X, carried from the
# keyboard over row 2, column 1, goes back; weston's window switcher brings
# the board back, still playable: Space picks X up afresh and Escape puts it
# back, nothing placed.
read -r bar_y _ _ min <<<"$(bar "$BOARD" "$client_width")"
xdotool mousemove $((${BOARD%% *} + 80)) "$bar_y" click 1
park
xdotool key space Left
sleep 0.3
xdotool mousemove "$min" "$bar_y" click 1
park
wait_until 10 "the board to be minimised" gone board
alive
xdotool keydown super key Tab keyup super
wait_until 10 "the board back on screen" up board
BOARD=$(window_at board)
xdotool key space
sleep 0.3
xdotool key Escape
sleep 0.3
step "board minimised and back at $BOARD"

# The game plays on: X takes the middle column, and the motion over the
# bare board brings up X's result window.
read -r bx by <<<"$BOARD"
centre() {
    local l t w h
    read -r l t w h <<<"$(place Tarnwick "$1")"
    echo "$((bx + (l + w / 2) / 15)) $((by + (t + h / 2) / 15))"
}
token_on() {
    local l t w h
    read -r l t w h <<<"$(place Tarnwick "$1")"
    [[ $(look token $((bx + l / 15 + 3)) $((by + t / 15 + 3)) $((w / 15 - 6)) $((h / 15 - 6))) == "$2" ]]
}
move() {
    local fx fy tx ty
    read -r fx fy <<<"$(centre "$1")"
    read -r tx ty <<<"$(centre "$2")"
    xdotool mousemove "$fx" "$fy" mousedown 1 mousemove $((bx + 200)) $((by + 200)) \
        mousemove "$tx" "$ty" mouseup 1
    park
    wait_until 10 "$3 on $2" token_on "$2" "$3"
}
token_on Image6 none || fail "X carried from the keyboard came back from the minimise still carried, and Space put it on row 2, column 1"
move Image1 Image7 x
move Image2 Image3 o
move Image1 Image4 x
move Image2 Image5 o
move Image1 Image10 x
step "five moves landed after it all"
xdotool mousemove $((bx + 5)) $((by + 320))
wait_until 10 "the result window" up window
park
# Minimised, with the board hidden, it would leave nothing on the screen.
minimise_tries 4680
title_bar_tries window 4680
# Its close box does what "Play Again?" does.
xdotool mousemove "$CLOSE" "$BAR_Y" click 1
park
wait_until 10 "the board back" up board
BOARD=$(window_at board)
alive
step "the result window closed, the board back at $BOARD"

# The board's close box ends the game, cleanly.
read -r bar_y close _ _ <<<"$(bar "$BOARD" "$client_width")"
xdotool mousemove "$close" "$bar_y" click 1
wait_game_exit 10
step "the close box ended the game"
