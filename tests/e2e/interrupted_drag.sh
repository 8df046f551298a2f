#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A pointer drag whose release never reaches the game ends unplaced: Escape, a menu opened with Alt+F, the window minimised, or a switch of workspace and back, each while X hangs on the pointer over a square. The plain click on that square that follows places nothing: O's next move takes it. A click of the right button meanwhile interrupts nothing: the left release places X.
# Usage: interrupted_drag.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

no_result_window() {
    hidden "X Has Won!" && hidden "O Has Won!"
}

desktop() {
    xprop -root _NET_CURRENT_DESKTOP | sed 's/.*= *//'
}

left_desktop() {
    [[ $(desktop) != "$1" ]]
}

# interrupt <how>: X picked up and held over Image3, then <how>, then the
# button let go wherever the pointer is.
interrupt() {
    local how=$1 board sx sy qx qy
    board=$(window_id Tarnwick)
    read -r sx sy <<<"$(point Tarnwick Image1)"
    read -r qx qy <<<"$(point Tarnwick Image3)"
    xdotool mousemove "$sx" "$sy" sleep 0.1 mousedown 1 sleep 0.1 mousemove 300 300 \
        sleep 0.05 mousemove "$qx" "$qy" sleep 0.2
    case $how in
    escape)
        xdotool key Escape
        ;;
    menu)
        xdotool key alt+f
        sleep 0.3
        ;;
    minimise)
        xdotool windowminimize --sync "$board"
        ;;
    right)
        xdotool click 3
        ;;
    workspace)
        local was
        was=$(desktop)
        xdotool key ctrl+alt+Right
        wait_until 5 "another workspace" left_desktop "$was"
        ;;
    esac
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
    case $how in
    menu)
        xdotool key Escape
        ;;
    minimise)
        xdotool windowactivate --sync "$board"
        ;;
    workspace)
        xdotool key ctrl+alt+Left
        ;;
    esac
    wait_visible Tarnwick
    sleep 0.3
}

start_x
start_openbox
start_game "$1"
step "board up under openbox"

for how in escape menu minimise workspace; do
    interrupt "$how"
    click Tarnwick Image3
    sleep 0.2
    # Image3 is still free, and O's first move takes it: O gets the top row.
    # Had X landed there, O's moves onto it would be refused, no line made.
    play Image2 Image3 Image1 Image6 Image2 Image4 Image1 Image7 Image2 Image5
    wait_until 5 "\"O Has Won!\": after a drag interrupted by $how, the click on Image3 placed X there" \
        visible_while_running "O Has Won!"
    step "$how: the drag ended unplaced"
    click "O Has Won!" "Play Again?"
    wait_visible Tarnwick
done

# The right button clicked while the left one carries X: X lands on Image3
# at the left release, and with Image4 and Image5 makes the top row.
interrupt right
play Image2 Image6 Image1 Image4 Image2 Image7 Image1 Image5
wait_until 5 "\"X Has Won!\": after a right click during the drag, the release placed X on Image3" \
    visible_while_running "X Has Won!"
step "right click: the drag went on to its release"
