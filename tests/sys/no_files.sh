#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The game keeps nothing and talks to no one: a whole game under strace, with a fresh home, must create or write no file and open no internet socket.
# Usage: no_files.sh <path to tarnwick>
#
# The game runs on an X server of its own, in an environment of nothing but
# a fresh home, fresh XDG folders and the display, and is played by a real
# pointer: X wins by drags, "Play Again?", "New Game", then File > Exit
# through its access keys. tests/sys/audit.sh judges the trace and says
# what it allows and why; the fresh folders must also be empty afterwards.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=strace.sh
source "$here/strace.sh"

game=${1:?usage: no_files.sh <path to tarnwick>}
[[ -x $game ]] || fail "no game executable at $game"
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")

# shellcheck source=../../harness/xsession.sh
source "$here/../../harness/xsession.sh"
start_x

# Nothing of this machine's own home or session leaks into the run: with no
# session bus address either, whatever Qt does without one shows up here.
home=$XS_DIR/home
runtime=$XS_DIR/runtime
trace=$XS_DIR/trace
mkdir -m 700 "$home" "$runtime" "$trace"
launch env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    HOME="$home" XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    strace -ff -e trace=file,network -o "$trace/log" "$game"

# A traced game starts slowly.
wait_visible Tarnwick 60

# X takes the bottom row, Image11, Image10, Image9 from the left.
play Image1 Image11 Image2 Image3 Image1 Image10 Image2 Image4
visible Tarnwick || fail "the board went away before any line was complete"
play Image1 Image9
wait_visible "X Has Won!" 30
wait_hidden Tarnwick 30

click "X Has Won!" "Play Again?"
wait_visible Tarnwick 30
wait_hidden "X Has Won!" 30

# "New Game" rebuilds the board: a new window takes the old one's place.
old=$(window_id Tarnwick)
fresh_board() {
    local now
    now=$(window_id Tarnwick)
    [[ -n $now && $now != "$old" ]]
}
click Tarnwick "New Game"
wait_until 30 "a fresh board after \"New Game\"" fresh_board

# File > Exit through the access keys.
keys Tarnwick alt+f
sleep 0.3
xdotool key x
wait_game_exit 30

echo "--- what the game did to files and sockets ---"
verdict=0
bash "$here/audit.sh" "$game" "$runtime" "$trace"/log.* || verdict=$?
left=$(find "$home" "$runtime" -mindepth 1 -printf '  %p\n')
if [[ -n $left ]]; then
    echo "FAIL: the game left files in its fresh folders:" >&2
    echo "$left" >&2
    exit 1
fi
[[ $verdict -eq 0 ]] || fail "the game did what it must not (FORBIDDEN above)"
echo "no file created or written, no internet socket, fresh folders still empty"
