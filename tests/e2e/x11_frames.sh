#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# On a 1024 x 768 screen at scale 2, under openbox, the board opens whole on the screen, and the window manager's maximise and full-screen requests (by key and by a double-click on the title bar) leave it at its own size, and the game alive.
# Usage: x11_frames.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

# The window manager's own ways to maximise a window and make it full
# screen, bound to keys, and its usual double-click on a title bar.
cat >"$XS_DIR/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="W-Up"><action name="ToggleMaximize"/></keybind>
    <keybind key="W-F11"><action name="ToggleFullscreen"/></keybind>
  </keyboard>
  <mouse>
    <doubleClickTime>400</doubleClickTime>
    <context name="Titlebar">
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
  </mouse>
</openbox_config>
XML

# frame <window id>: "left top right bottom" of the window with the frame
# openbox draws around it, in screen pixels.
frame() {
    local info x y w h extents l r t b
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    read -r l r t b <<<"${extents:-0 0 0 0}"
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

XS_SCREEN=1024x768 start_x
start_openbox --config-file "$XS_DIR/rc.xml"
launch env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$1"
wait_visible Tarnwick 20
id=$(window_id Tarnwick)
framed() {
    xprop -id "$id" _NET_FRAME_EXTENTS | grep -q =
}
wait_until 10 "openbox to frame the board" framed
sleep 0.5
read -r left top right bottom <<<"$(frame "$id")"
step "board framed at $left,$top to $right,$bottom"
((left >= 0 && top >= 0 && right <= 1024 && bottom <= 768)) \
    || fail "the board runs off the 1024 x 768 screen: $left,$top to $right,$bottom"
# Moved no more than needed: it touches the edge it would have crossed, but
# for a device pixel that the scale of 2 rounds away.
((right >= 1022 || bottom >= 766)) || fail "the board moved further than it had to"
home=$(frame "$id")

still_home() {
    game_running || fail "the game died"
    [[ $(frame "$id") == "$home" ]]
}

xdotool windowfocus --sync "$id"
for keys in super+Up super+F11; do
    xdotool key "$keys"
    sleep 0.5
    wait_until 5 "the board back at its own size and place after $keys ($(frame "$id"))" still_home
    holds_for 500 "the board left its own size after $keys: $(frame "$id")" still_home
    step "$keys: the board keeps its size and place"
done
xdotool mousemove $((left + 60)) $((top + 8)) click --repeat 2 --delay 100 1
sleep 0.5
wait_until 5 "the board back at its own size and place after a double-click" still_home
holds_for 500 "the board left its own size after a double-click on its title" still_home
step "double-click on the title bar: the board keeps its size and place"
