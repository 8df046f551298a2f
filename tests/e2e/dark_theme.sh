#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Under a real dark desktop theme (GTK's Adwaita dark, through Qt's GTK 3
# platform theme) the game's own menu bar turns dark, while "The Time Is :",
# drawn in the system's button-text colour over the light sky, stays dark.
# Usage: dark_theme.sh <path to tarnwick>, with TARNWICK_SCREEN naming the
# harness's screen reader.
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

start_x
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark start_game "$1"
step "board up on display $DISPLAY under Adwaita dark"

# The menu bar: the board window above its client area (there is no window
# manager), as wide as the client area.
read -r left top <<<"$(origin Tarnwick)"
read -r _ _ width _ <<<"$(place_px Tarnwick "client area")"
window_top=$(xwininfo -id "$(window_id Tarnwick)" | sed -n 's/^ *Absolute upper-left Y: *//p')
menu=$((top - window_top))
((menu > 0)) || fail "no menu bar above the board"

# greys <left> <top> <right> <bottom>: darkest, lightest and mean grey of a
# part of the screen.
greys() {
    look greys "$1" "$2" $(($3 - $1)) $(($4 - $2))
}

# Painted once the sky shows in the label's box; until then the window may
# still be black.
label_greys() {
    local left top right bottom
    read -r left top right bottom <<<"$(box Tarnwick "The Time Is :")"
    greys "$left" "$top" "$right" "$bottom"
}
sky_drawn() {
    local darkest lightest mean
    read -r darkest lightest mean <<<"$(label_greys)"
    ((${lightest:-0} > 150))
}
wait_until 10 "the board to be painted" sky_drawn

# The theme really took (without qt6-gtk-platformtheme, which
# tools/install-deps.sh test installs, Qt quietly keeps its light scheme):
# the menu bar is dark with light captions.
read -r darkest lightest mean <<<"$(greys "$left" "$window_top" $((left + width)) "$top")"
((mean < 100 && lightest > 180)) \
    || fail "the menu bar is not dark-themed (grey darkest $darkest, lightest $lightest, mean $mean)"
step "menu bar dark: mean grey $mean"

read -r darkest lightest mean <<<"$(label_greys)"
((darkest < 60)) || fail "\"The Time Is :\" is not drawn dark: its darkest pixel is grey $darkest"
step "\"The Time Is :\" dark: darkest grey $darkest over sky up to $lightest"
