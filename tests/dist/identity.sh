#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A program whose names miss its launcher entry shows no icon in task bars:
# on X11 they match the window class to StartupWMClass, and Wayland
# compositors take Qt's desktop file name as the app id.
# Usage: identity.sh <executable>
source "$(dirname "$0")/lib.sh"
need Xvfb xprop xdotool xwininfo strings

program=$1
desktop=$SOURCE_DIR/dist/$APP_ID.desktop.in
[[ -x $program ]] || fail "no executable at $program"

# A desktop file name never reaches X11, and no Wayland compositor runs
# here; the id can only be read from the program itself.
{ strings -a "$program"; strings -a -el "$program"; } | grep -qx "$APP_ID" \
    || fail "the program does not carry the desktop file name $APP_ID"

# shellcheck source=../../harness/xsession.sh
source "$SOURCE_DIR/harness/xsession.sh"
start_x
start_game "$program"
window=$(window_id Tarnwick)

# WM_CLASS holds the instance name, then the class.
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
wanted=$(desktop_key "$desktop" StartupWMClass)
[[ -n $wanted ]] || fail "the desktop entry has no StartupWMClass"
[[ $class == "$wanted" ]] || fail "window class is \"$class\" ($wm_class), the launcher expects \"$wanted\""

echo "window class \"$class\" and desktop file name $APP_ID match the launcher"
