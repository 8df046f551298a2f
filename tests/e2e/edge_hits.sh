#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# At every scale a desktop offers, a real pointer takes each control exactly where it is drawn. At 1, 1.25, 1.5, 1.75, 2 and 3, set by QT_SCALE_FACTOR ("scale") or by the desktop's text DPI, Xft.dpi in the X resources ("dpi"): X or O dropped on the outermost pixel of a square's black frame lands there, and dropped on the pixel just outside it lands nowhere, on all four sides of all nine squares; a press on the outermost frame pixel of a token source picks it up, one on the pixel outside does not. The frames are found on the screen, not worked out.
# Usage: edge_hits.sh <path to tarnwick> <scale|dpi> [scale...]
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"
need xprop

GAME=$1
FROM=$2
shift 2
SCALES=("$@")
((${#SCALES[@]})) || SCALES=(1 1.25 1.5 1.75 2 3)
[[ $FROM == scale || $FROM == dpi ]] || fail "the scale comes from \"scale\" or \"dpi\", not \"$FROM\""
# How long a drop that should land is given to show.
LAND_SECONDS=${EDGE_HITS_LAND_SECONDS:-3}

# The squares in reading order, and a drawn game filled in turn: each
# placement leaves no line of three, so nothing ends a round early.
SQUARES=(Image3 Image4 Image5 Image6 Image7 Image8 Image11 Image10 Image9)
# X O X / X O O / O X X, placed X, O, X, O... in this order of squares.
ORDER=(0 1 2 4 3 5 7 6 8)
SIDES=(left top right bottom)
declare -A SOURCE=([x]=Image1 [o]=Image2)

# Room around a control, in logical pixels, when its frame is looked for:
# less than the gap to the nearest line or control.
ROOM=5

# set_dpi <dots per inch>: the desktop's text DPI, as xrdb sets it.
set_dpi() {
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
}

# start_scaled <scale>: a fresh game at that scale.
start_scaled() {
    stop_pid "$XS_GAME_PID"
    XS_GAME_PID=
    local env=(env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING
        -u QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORM=xcb)
    if [[ $FROM == scale ]]; then
        set_dpi 96
        launch "${env[@]}" QT_SCALE_FACTOR="$1" "$GAME"
    else
        set_dpi "$(awk -v s="$1" 'BEGIN { printf "%d", 96 * s + 0.5 }')"
        launch "${env[@]}" "$GAME"
    fi
    wait_visible Tarnwick 20
    wait_until 10 "the board's frames to be drawn" find_frames
    # The scale took: a square 54 logical pixels wide is drawn 54 x scale.
    local l r
    read -r l _ r _ <<<"${FRAME[Image4]}"
    awk -v w=$((r - l + 1)) -v s="$1" 'BEGIN { exit !(w >= 54 * s - 1 && w <= 54 * s + 1) }' ||
        fail "at scale $1 ($FROM) a square is drawn $((r - l + 1)) pixels wide"
}

# FRAME[<control>]: "left top right bottom", the outermost pixels of its
# black frame on screen, as found by find_frames; NEW_GAME: "x y", the
# middle of the "New Game" label.
declare -A FRAME=()
NEW_GAME=
# The box on screen that holds the nine squares' frames, "x y width height".
SQUARES_BOX=

# find_frames: every square's and token source's frame, looked for around
# where the design puts the control at this scale. Fails while the board
# is not drawn yet.
find_frames() {
    local id info x y w h client
    id=$(window_id Tarnwick)
    [[ -n $id ]] || return 1
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    read -r _ _ _ client <<<"$(place Tarnwick "client area")"
    local controls=(Image1 Image2 "${SQUARES[@]}") queries=() c left top width height
    local new_left new_top new_width new_height
    read -r new_left new_top new_width new_height <<<"$(place Tarnwick "New Game")"
    for c in "${controls[@]}"; do
        read -r left top width height <<<"$(place Tarnwick "$c")"
        # shellcheck disable=SC2207 # four numbers
        queries+=(frame $(awk -v s="$SCALE" -v x="$x" -v y="$y" -v h="$h" -v c="$client" \
            -v l="$left" -v t="$top" -v w="$width" -v hh="$height" -v r="$ROOM" 'BEGIN {
                oy = y + h - c / 15 * s; m = r * s
                printf "%d %d %d %d", x + l / 15 * s - m, oy + t / 15 * s - m,
                    w / 15 * s + 2 * m, hh / 15 * s + 2 * m }'))
    done
    NEW_GAME=$(awk -v s="$SCALE" -v x="$x" -v y="$y" -v h="$h" -v c="$client" \
        -v l="$new_left" -v t="$new_top" -v w="$new_width" -v hh="$new_height" 'BEGIN {
            oy = y + h - c / 15 * s
            printf "%d %d", x + (l + w / 2) / 15 * s, oy + (t + hh / 2) / 15 * s }')
    local answers i=0
    # Only the window is read: a large screen takes long to read whole.
    mapfile -t answers < <(look --within "$x" "$y" "$w" "$h" "${queries[@]}")
    for c in "${controls[@]}"; do
        [[ ${answers[i]:-none} != none ]] || return 1
        FRAME[$c]=${answers[i]}
        ((i += 1))
    done
    local l t r b left=$((x + w)) top=$((y + h)) right=0 bottom=0
    for c in "${SQUARES[@]}"; do
        read -r l t r b <<<"${FRAME[$c]}"
        ((l < left)) && left=$l
        ((t < top)) && top=$t
        ((r > right)) && right=$r
        ((b > bottom)) && bottom=$b
    done
    SQUARES_BOX="$left $top $((right - left + 1)) $((bottom - top + 1))"
}

# centre <control>: the middle of its frame.
centre() {
    local l t r b
    read -r l t r b <<<"${FRAME[$1]}"
    echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

# edge <control> <side> <in|out>: the frame's outermost pixel in the middle
# of that side, or the pixel just outside it.
edge() {
    local l t r b out=0
    read -r l t r b <<<"${FRAME[$1]}"
    [[ $3 == out ]] && out=1
    case $2 in
    left) echo "$((l - out)) $(((t + b) / 2))" ;;
    top) echo "$(((l + r) / 2)) $((t - out))" ;;
    right) echo "$((r + out)) $(((t + b) / 2))" ;;
    bottom) echo "$(((l + r) / 2)) $((b + out))" ;;
    esac
}

# marks: what the nine squares show, in reading order, "." for none.
marks() {
    local queries=() s l t r b inset
    inset=$(awk -v s="$SCALE" 'BEGIN { printf "%d", 2 * s + 1 }')
    for s in "${SQUARES[@]}"; do
        read -r l t r b <<<"${FRAME[$s]}"
        queries+=(token $((l + inset)) $((t + inset)) $((r - l + 1 - 2 * inset)) $((b - t + 1 - 2 * inset)))
    done
    # shellcheck disable=SC2086 # a box
    look --within $SQUARES_BOX "${queries[@]}" | tr -d '\n' | sed 's/none/./g'
}

# carry <from x y> <to x y>: press, move, release, with a real pointer.
carry() {
    xdotool mousemove "$1" "$2" mousedown 1 mousemove "$3" "$4" mouseup 1
}

# settle <square number> <mark>: what the squares show once that square
# shows the mark, or after LAND_SECONDS when it never does.
settle() {
    local deadline=$(($(now_ms) + LAND_SECONDS * 1000)) m
    while :; do
        m=$(marks)
        [[ ${m:$1:1} == "$2" ]] && break
        (($(now_ms) < deadline)) || break
        sleep 0.03
    done
    echo "$m"
}

mark_of() { ((($1 % 2) == 0)) && echo x || echo o; }

WRONG=0
PROBES=0
REPORT=()

# restore <step>: a fresh game with the first <step> placements of the
# round made at the squares' middles, after a probe went astray.
restore() {
    start_scaled "$SCALE"
    local i
    for ((i = 0; i < $1; i++)); do
        place_plainly "$i"
    done
}

# place_plainly <step>: the step's token carried from its source's middle
# to its square's middle.
place_plainly() {
    local s=${ORDER[$1]} t
    t=$(mark_of "$1")
    # shellcheck disable=SC2046 # coordinates
    carry $(centre "${SOURCE[$t]}") $(centre "${SQUARES[$s]}")
    local m
    m=$(settle "$s" "$t")
    [[ ${m:$s:1} == "$t" ]] || fail "a plain move of $t to ${SQUARES[$s]} did not land (shows $m)"
}

# probe_step <step> <positive "fx fy tx ty"> <what> <negative>...: the
# negative carries first, each "fx fy tx ty mark watched what", then the
# positive; all scored once the step's square shows its token, or never
# does. A negative must not put its token on the watched square, which is
# not that token's in the drawn game; the positive must put the step's
# token on the step's square.
probe_step() {
    local i=$1 positive=$2 what=$3
    shift 3
    local negatives=("$@") s=${ORDER[$i]} t n
    t=$(mark_of "$i")
    # All the step's carries in one go, in order.
    local moves=() fx fy tx ty
    for n in "${negatives[@]}" "$positive"; do
        read -r fx fy tx ty _ <<<"$n"
        moves+=(mousemove "$fx" "$fy" mousedown 1 mousemove "$tx" "$ty" mouseup 1)
    done
    xdotool "${moves[@]}"
    local m astray=0
    m=$(settle "$s" "$t")
    for n in "${negatives[@]}"; do
        local mark watched label
        read -r _ _ _ _ mark watched label <<<"$n"
        ((PROBES += 1))
        if [[ ${m:$watched:1} == "$mark" ]]; then
            ((WRONG += 1))
            astray=1
            REPORT+=("scale $SCALE ($FROM): $label took the token")
        fi
    done
    if ((astray)); then
        # The positive probe's token may have been taken away by the stray
        # drop: the step again, from the round's state before it.
        restore "$i"
        # shellcheck disable=SC2086 # coordinates
        carry $positive
        m=$(settle "$s" "$t")
    fi
    ((PROBES += 1))
    if [[ ${m:$s:1} != "$t" ]]; then
        ((WRONG += 1))
        REPORT+=("scale $SCALE ($FROM): $what took nothing")
        # The round as planned, this step made plainly, whatever else the
        # stray input did (a line of three made by a stray drop ends the
        # game).
        restore "$((i + 1))"
    fi
}

board_empty() {
    [[ $(marks) == "........." ]]
}

# new_round: an empty board for the next round of probes, by "New Game".
new_round() {
    # shellcheck disable=SC2086 # coordinates
    xdotool mousemove $NEW_GAME click 1
    wait_until 10 "a new game" board_empty
    wait_until 10 "the board's frames to be drawn" find_frames
}

# square_round <side>: every square probed on that side.
square_round() {
    local side=$1 i s next t
    new_round
    for ((i = 0; i < 9; i++)); do
        s=${SQUARES[${ORDER[$i]}]}
        t=$(mark_of "$i")
        local negatives=()
        if ((i == 0)); then
            # Both tokens may move first: O, which the first square is not
            # for, probes its outside.
            negatives+=("$(centre Image2) $(edge "$s" "$side" out) o ${ORDER[0]} just outside the $side of $s's frame")
        fi
        if ((i < 8)); then
            next=${SQUARES[${ORDER[$((i + 1))]}]}
            negatives+=("$(centre "${SOURCE[$t]}") $(edge "$next" "$side" out) $t ${ORDER[$((i + 1))]} just outside the $side of $next's frame")
        fi
        probe_step "$i" "$(centre "${SOURCE[$t]}") $(edge "$s" "$side" in)" \
            "the $side of $s's frame" "${negatives[@]}"
    done
}

# source_round: a press on each side of both token sources, inside and
# just outside the frame; a press outside carries nothing to the next
# square, which is not that token's.
source_round() {
    local i s t side next
    new_round
    for ((i = 0; i < 8; i++)); do
        s=${SQUARES[${ORDER[$i]}]}
        t=$(mark_of "$i")
        side=${SIDES[$((i / 2))]}
        next=${SQUARES[${ORDER[$((i + 1))]}]}
        probe_step "$i" "$(edge "${SOURCE[$t]}" "$side" in) $(centre "$s")" \
            "a press on the $side of ${SOURCE[$t]}'s frame" \
            "$(edge "${SOURCE[$t]}" "$side" out) $(centre "$next") $t ${ORDER[$((i + 1))]} a press just outside the $side of ${SOURCE[$t]}'s frame"
    done
}

# The board at 3 is 1173 device pixels wide, at 447 from the left.
XS_SCREEN=1700x1560 start_x
step "X server on display $DISPLAY"

SUMMARY=()
for SCALE in "${SCALES[@]}"; do
    before=$WRONG
    probes=$PROBES
    start_scaled "$SCALE"
    for side in "${SIDES[@]}"; do
        square_round "$side"
    done
    source_round
    SUMMARY+=("scale $SCALE ($FROM): $((WRONG - before)) of $((PROBES - probes)) wrong")
    step "${SUMMARY[-1]}"
done
stop_pid "$XS_GAME_PID"
XS_GAME_PID=

printf '%s\n' "${SUMMARY[@]}"
if ((WRONG)); then
    printf '%s\n' "${REPORT[@]}" >&2
    fail "$WRONG of $PROBES probes at the frames' edges went wrong"
fi
