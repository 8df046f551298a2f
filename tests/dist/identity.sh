#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A program whose names miss its launcher entry shows no icon in task bars:
# on X11 they match the window class to StartupWMClass, and Wayland
# compositors take Qt's desktop file name as the app id.
# Usage: identity.sh <executable>
source "$(dirname "$0")/lib.sh"
need Xvfb xprop xdotool strings

program=$1
desktop=$SOURCE_DIR/dist/$APP_ID.desktop
[[ -x $program ]] || fail "no executable at $program"

# A desktop file name never reaches X11, and no Wayland compositor runs
# here; the id can only be read from the program itself.
{ strings -a "$program"; strings -a -el "$program"; } | grep -qx "$APP_ID" \
    || fail "the program does not carry the desktop file name $APP_ID"

xvfb_pid=
game_pid=
cleanup() {
    local pid
    for pid in $game_pid $xvfb_pid; do
        if kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

: >"$SCRATCH/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SCRATCH/display" >/dev/null 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
    [[ $(<"$SCRATCH/display") == [0-9]* ]] && break
    sleep 0.1
done
[[ $(<"$SCRATCH/display") == [0-9]* ]] || fail "Xvfb did not start"
DISPLAY=":$(<"$SCRATCH/display")"
export DISPLAY
unset WAYLAND_DISPLAY

QT_QPA_PLATFORM=xcb "$program" >"$SCRATCH/game.log" 2>&1 &
game_pid=$!
window=
for ((i = 0; i < 200; i++)); do
    window=$(xdotool search --onlyvisible --name '^Tarnwick$' 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    kill -0 "$game_pid" 2>/dev/null || { cat "$SCRATCH/game.log" >&2; fail "the game exited"; }
    sleep 0.1
done
[[ -n $window ]] || fail "the board window did not appear"

# WM_CLASS holds the instance name, then the class.
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
wanted=$(desktop_key "$desktop" StartupWMClass)
[[ -n $wanted ]] || fail "the desktop entry has no StartupWMClass"
[[ $class == "$wanted" ]] || fail "window class is \"$class\" ($wm_class), the launcher expects \"$wanted\""

echo "window class \"$class\" and desktop file name $APP_ID match the launcher"
