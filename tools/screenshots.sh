#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Plays through all five windows on a private X server and saves a picture
# of each into docs/ for the README.
# Usage: tools/screenshots.sh [path to tarnwick, default build/app/tarnwick]
# Needs Xvfb, xdotool and xwininfo (tools/install-deps.sh test) and
# ImageMagick's import.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:-$repo/build/app/tarnwick}")
docs=$repo/docs

if ! command -v import >/dev/null; then
    echo "ImageMagick's import is needed: apt-get install imagemagick" >&2
    exit 1
fi

# The tests' X server, game start-up, pointer helpers and places; its trap
# stops everything started here.
# shellcheck source-path=SCRIPTDIR source=../harness/xsession.sh
source "$repo/harness/xsession.sh"

# capture <title> <png>: the window's own pixels (no frame: there is no
# window manager), taken once two grabs in a row agree, so a window that
# is still painting is not caught half drawn.
capture() {
    local title=$1 png=$2 id previous=$XS_DIR/previous.ppm current=$XS_DIR/current.ppm
    id=$(window_id "$title")
    [[ -n $id ]] || fail "no visible window \"$title\" to capture"
    rm -f "$previous"
    local deadline=$(($(now_ms) + 5000))
    while :; do
        import -silent -window "$id" "ppm:$current"
        if [[ -f $previous ]] && cmp -s "$previous" "$current"; then
            break
        fi
        (($(now_ms) < deadline)) || fail "\"$title\" kept changing"
        mv "$current" "$previous"
        sleep 0.2
    done
    convert "$current" -strip "$png"
    step "saved $png"
}

mkdir -p "$docs"
start_x
start_game "$game"

# A game under way, with the clock already showing the time.
play Image1 Image7 Image2 Image3 Image1 Image5
clock_ticked() {
    (($(now_ms) - XS_T0 > 1500))
}
wait_until 5 "the clock's first tick" clock_ticked
capture Tarnwick "$docs/board.png"

# X finishes the middle column.
play Image2 Image9 Image1 Image4 Image2 Image6 Image1 Image10
wait_visible "X Has Won!"
capture "X Has Won!" "$docs/x-has-won.png"
click "X Has Won!" "Play Again?"
wait_visible Tarnwick

# O takes the top row.
play Image2 Image3 Image1 Image7 Image2 Image4 Image1 Image11 Image2 Image5
wait_visible "O Has Won!"
capture "O Has Won!" "$docs/o-has-won.png"
click "O Has Won!" "Play Again?"
wait_visible Tarnwick

keys Tarnwick alt+h i
wait_visible Form4
capture Form4 "$docs/instructions.png"
click Form4 "Back to    the game."
wait_hidden Form4

keys Tarnwick alt+h c
wait_visible Credits
capture Credits "$docs/credits.png"
