#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Help, Instructions brings back the instructions window after the window manager has minimised it, though the window has no minimise box of its own.
# Usage: show_minimised.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

# Form4 has the keyboard and lies above every other window, as the window
# manager reports them.
active_in_front() {
    local stack
    stack=$(xprop -root _NET_CLIENT_LIST_STACKING)
    [[ $(xdotool getactivewindow 2>/dev/null) == "$id" && ${stack##* } == $(printf '0x%x' "$id") ]]
}

start_x
start_openbox
start_game "$1"
step "board up under openbox"

keys Tarnwick alt+h i
wait_visible Form4
id=$(window_id Form4)
xdotool windowminimize --sync "$id"
wait_hidden Form4
step "\"Form4\" minimised"

keys Tarnwick alt+h i
wait_visible Form4
[[ $(window_id Form4) == "$id" ]] || fail "a second \"Form4\" came up instead of the first"
wait_until 10 "\"Form4\" to be active and in front" active_in_front
step "Help, Instructions brought \"Form4\" back, active and in front"
