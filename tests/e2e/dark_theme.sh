#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Under a real dark desktop theme (GTK's Adwaita dark, through Qt's GTK 3
# platform theme) the game's own menu bar turns dark, while "The Time Is :",
# drawn in the system's button-text colour over the light sky, stays dark.
# Usage: dark_theme.sh <path to tarnwick> <path to tarnwick_test_pixels>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

pixels=$2
[[ -x $pixels ]] || fail "no pixel reader at $pixels"

start_x
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark start_game "$1"
step "board up on display $DISPLAY under Adwaita dark"

# stats <x> <y> <width> <height>: darkest, lightest and mean grey of a part
# of the board window (menu bar included: there is no window manager).
stats() {
    "$pixels" "$(window_id Tarnwick)" "$@" 2>>"$XS_DIR/pixels.log"
}
read -r _ _ height <<<"$(xwininfo -id "$(window_id Tarnwick)" | sed -n 's/^ *Height: *\([0-9]*\)/0 0 \1/p')"
read -r _ _ _ client <<<"$(place Tarnwick "client area")"
menu=$((height - client / 15))
((menu > 0)) || fail "no menu bar above the board"

# Painted once the sky shows in the label's box; until then the window may
# still be black.
label_stats() {
    local left top width height
    read -r left top width height <<<"$(place Tarnwick "The Time Is :")"
    stats $((left / 15)) $((menu + top / 15)) $((width / 15)) $((height / 15))
}
sky_drawn() {
    local darkest lightest mean
    read -r darkest lightest mean <<<"$(label_stats)"
    ((${lightest:-0} > 150))
}
wait_until 10 "the board to be painted" sky_drawn

# The theme really took (without qt6-gtk-platformtheme, which
# tools/install-deps.sh test installs, Qt quietly keeps its light scheme):
# the menu bar is dark with light captions.
read -r darkest lightest mean <<<"$(stats 0 0 391 "$menu")"
((mean < 100 && lightest > 180)) \
    || fail "the menu bar is not dark-themed (grey darkest $darkest, lightest $lightest, mean $mean)"
step "menu bar dark: mean grey $mean"

read -r darkest lightest mean <<<"$(label_stats)"
((darkest < 60)) || fail "\"The Time Is :\" is not drawn dark: its darkest pixel is grey $darkest"
step "\"The Time Is :\" dark: darkest grey $darkest over sky up to $lightest"
