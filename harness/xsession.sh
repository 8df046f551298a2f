# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# The one way the shell tests, the bench and the screenshots drive the real
# program (sourced, not run): a private X server, the game on it, and a real
# pointer and keyboard aimed at places by their design positions in twips,
# from places.tsv beside this file, and the screen read back (look).
# Everything started here is stopped on exit, after what the test itself
# started later (at_exit).

XS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=prelude.sh
source "$XS_HERE/prelude.sh"

# A missing tool is a broken set-up, and fails rather than hiding as a skip;
# tests that skip instead check before sourcing this.
NEED_MISSING=fail NEED_FROM=test need Xvfb xdotool xwininfo

XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-x.XXXXXX")
XS_XVFB_PID=
XS_GAME_PID=
# Servers a test starts on the X server (a window manager, a compositor),
# stopped after the game and before the X server.
XS_SERVER_PIDS=()

# PLACE["<window title>/<place>"]: "left top [width height]" in twips within
# the window's client area.
declare -A PLACE=()
while IFS=$'\t' read -r window place left top width height; do
    [[ -z $window || $window == \#* ]] && continue
    PLACE["$window/$place"]="$left $top ${width:-} ${height:-}"
done <"$XS_HERE/places.tsv"
unset window place left top width height

# The board's nine squares in reading order, as kSquares in windows/forms.h
# names them: rows from the top, the bottom row running 11, 10, 9.
# shellcheck disable=SC2034 # for the scripts that source this
XS_SQUARES=(Image3 Image4 Image5 Image6 Image7 Image8 Image11 Image10 Image9)

now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((t / 1000))
}
XS_T0=$(now_ms)
readonly XS_T0

step() {
    local ms=$(($(now_ms) - XS_T0))
    printf '[%3d.%03ds] %s\n' $((ms / 1000)) $((ms % 1000)) "$*"
}

visible_titles() {
    local id titles=()
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
        titles+=("\"$(xdotool getwindowname "$id" 2>/dev/null || true)\"")
    done
    echo "${titles[*]:-none}"
}

visible_windows_note() {
    echo "visible windows: $(visible_titles)"
}
fail_note visible_windows_note

# stop_pid <pid>: ends one process started here, politely, then for sure
# after two seconds.
stop_pid() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 40; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

xs_cleanup() {
    # The game first: under strace, stopping the tracer takes it down too.
    stop_pid "$XS_GAME_PID"
    local pid
    for pid in "${XS_SERVER_PIDS[@]}"; do
        stop_pid "$pid"
    done
    stop_pid "$XS_XVFB_PID"
    # A sanitizer's report fails the test even where the game went on.
    if [[ $EXIT_STATUS -eq 0 ]] && grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$XS_DIR/game.log" 2>/dev/null; then
        echo "FAIL: the game reported a sanitizer error" >&2
        EXIT_STATUS=1
    fi
    if [[ $EXIT_STATUS -ne 0 && -s $XS_DIR/game.log ]]; then
        echo "--- game output ---" >&2
        cat "$XS_DIR/game.log" >&2
    fi
    rm -rf "$XS_DIR"
}
at_exit xs_cleanup

# wait_until <seconds> <what> <command...>: polls until the command succeeds.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        (($(now_ms) < deadline)) || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.05
    done
}

# holds_for <milliseconds> <what> <command...>: the command keeps succeeding.
# Only for things that must NOT happen: a slow program can let a fault slip
# through, never fail a correct one.
holds_for() {
    local ms=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + ms))
    while (($(now_ms) < deadline)); do
        "$@" || fail "$what"
        sleep 0.05
    done
}

# start_x [Xvfb option...]: a private X server on a display number it picks
# itself, its screen XS_SCREEN (1024x768 unless set); exports DISPLAY.
start_x() {
    : >"$XS_DIR/display"
    Xvfb -displayfd 3 -screen 0 "${XS_SCREEN:-1024x768}x24" -nolisten tcp -noreset "$@" \
        3>"$XS_DIR/display" >"$XS_DIR/xvfb.log" 2>&1 &
    XS_XVFB_PID=$!
    wait_until 10 "the X server to start" x_ready
    DISPLAY=":$(<"$XS_DIR/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

x_ready() {
    kill -0 "$XS_XVFB_PID" 2>/dev/null || { cat "$XS_DIR/xvfb.log" >&2; fail "Xvfb died"; }
    [[ $(<"$XS_DIR/display") == [0-9]* ]]
}

# start_openbox [openbox option...]: openbox managing the private X server,
# once it has said so on the root window.
start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed (tools/install-deps.sh test installs it)"
    openbox --sm-disable "$@" >"$XS_DIR/openbox.log" 2>&1 &
    XS_SERVER_PIDS+=($!)
    wait_until 10 "openbox to manage the screen" wm_ready
}

wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_weston <width> <height>: the private X server (start_x), and weston
# nested in it with a <width> x <height> output at its top left, on a black
# screen without panel or animations, taking Wayland clients on the socket
# XS_WESTON_SOCKET in XDG_RUNTIME_DIR (the session's folder unless one is
# set already). The X screen keeps a black margin beyond the output, for
# the pointer to leave it by (below). The game then runs there by
# start_game_on_weston, and the windows are found on the screen's pixels
# (look), since the X server sees only weston's one window.
# With XS_WESTON_SCALES set ("1 2"), weston has an output of that size at
# each of those scales instead, side by side both in its own layout and, as
# X windows of <width> x <height> times the scale, on the X screen, which
# keeps its margin below them; the pointer starts in the first.
XS_WESTON_SOCKET=
XS_PARK=()
start_weston() {
    command -v weston >/dev/null || fail "weston is not installed (tools/install-deps.sh test installs it)"
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$XS_DIR}
    XS_WESTON_SOCKET=tarnwick-e2e-$$
    # Out of every window's way: weston keeps windows inside its output,
    # and its pointer drawn at the output's last pixel lies outside them.
    XS_PARK=($(($1 - 1)) $(($2 - 1)))
    local scales scale wide=0 high=0
    read -ra scales <<<"${XS_WESTON_SCALES:-1}"
    for scale in "${scales[@]}"; do
        wide=$((wide + $1 * scale))
        high=$((high > $2 * scale ? high : $2 * scale))
    done
    XS_SCREEN=$((wide + 16))x$((high + 16)) start_x -br
    cat >"$XS_DIR/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff000000
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
    local i outputs=(--width="$1" --height="$2")
    if [[ -n ${XS_WESTON_SCALES:-} ]]; then
        outputs=(--output-count=${#scales[@]})
        for i in "${!scales[@]}"; do
            printf '\n[output]\nname=X%d\nmode=%dx%d\nscale=%d\n' $((i + 1)) "$1" "$2" "${scales[i]}"
        done >>"$XS_DIR/weston.ini"
    fi
    weston --backend=x11-backend.so --use-pixman "${outputs[@]}" \
        --socket="$XS_WESTON_SOCKET" --config="$XS_DIR/weston.ini" --log="$XS_DIR/weston.log" \
        >/dev/null 2>&1 &
    XS_SERVER_PIDS+=($!)
    wait_until 20 "weston to take clients" test -S "$XDG_RUNTIME_DIR/$XS_WESTON_SOCKET"
    # weston opens every output's window at the screen's top left.
    local x=0 id
    for i in "${!scales[@]}"; do
        ((${#scales[@]} > 1)) || break
        # Named in _NET_WM_NAME alone, which xdotool's search does not read.
        wait_until 10 "weston's window for output X$((i + 1))" eval "weston_window X$((i + 1)) >/dev/null"
        id=$(weston_window "X$((i + 1))")
        xdotool windowmove --sync "$id" "$x" 0
        x=$((x + $1 * scales[i]))
    done
    # weston's X11 backend moves its pointer by the difference between
    # motions, from where the pointer last entered its window. Without such
    # an entry, on some machines no pointer event reached any client at
    # all; so the pointer goes out into the margin and back in.
    xdotool mousemove "$1" "$2" mousemove $(($1 / 2)) $(($2 / 2))
}

# weston_window <output>: the X window id of that output of weston's.
weston_window() {
    xwininfo -root -children | awk -v name="\"Weston Compositor - $1\":" '$2" "$3" "$4" "$5 == name { print $1; found = 1 } END { exit !found }'
}

# park: the pointer to the corner of weston's output (start_weston).
park() {
    xdotool mousemove "${XS_PARK[@]}"
}

# start_game_on_weston <executable>: the game as a Wayland client of the
# weston that start_weston started, its output kept for a failure; the
# pointer parked, out of the way of where weston puts the windows.
start_game_on_weston() {
    WAYLAND_DISPLAY=$XS_WESTON_SOCKET QT_QPA_PLATFORM=wayland env -u DISPLAY "$1" \
        >"$XS_DIR/game.log" 2>&1 &
    XS_GAME_PID=$!
    park
}

# start_xsettingsd <dpi>: an XSETTINGS manager on the private X server, as
# a desktop's settings daemon is, serving Xft/DPI at <dpi> dots per inch;
# set_xft_dpi changes it while the game runs.
XS_XSETTINGSD_PID=
start_xsettingsd() {
    command -v xsettingsd >/dev/null || fail "xsettingsd is not installed (tools/install-deps.sh test installs it)"
    echo "Xft/DPI $(($1 * 1024))" >"$XS_DIR/xsettingsd.conf"
    xsettingsd -c "$XS_DIR/xsettingsd.conf" >"$XS_DIR/xsettingsd.log" 2>&1 &
    XS_XSETTINGSD_PID=$!
    XS_SERVER_PIDS+=($!)
    wait_until 10 "xsettingsd to serve the settings" grep -qs ownership "$XS_DIR/xsettingsd.log"
}

# set_xft_dpi <dpi>: the manager reads its settings anew, as when the user
# changes the desktop's text or display scale.
set_xft_dpi() {
    echo "Xft/DPI $(($1 * 1024))" >"$XS_DIR/xsettingsd.conf"
    kill -HUP "$XS_XSETTINGSD_PID"
}

# launch <command...>: starts the game by a command of the caller's (under
# strace, in a bare environment), its output kept for a failure.
launch() {
    "$@" >"$XS_DIR/game.log" 2>&1 &
    XS_GAME_PID=$!
}

# start_game <executable> [seconds]: runs the game on the private server and
# waits for its board; by the command that XS_START_GAME names where one
# does (the Windows build under Wine).
XS_START_GAME=${XS_START_GAME:-}
start_game() {
    if [[ -n $XS_START_GAME ]]; then
        "$XS_START_GAME" "$1"
        return
    fi
    [[ -x $1 ]] || fail "no game executable at $1"
    launch env QT_QPA_PLATFORM=xcb "$1"
    wait_visible Tarnwick "${2:-20}"
}

game_running() {
    kill -0 "$XS_GAME_PID" 2>/dev/null
}

# wait_game_exit <seconds>: the game ends by itself, and cleanly.
wait_game_exit() {
    wait_until "$1" "the game to exit" eval '! game_running'
    local status=0
    wait "$XS_GAME_PID" || status=$?
    XS_GAME_PID=
    ((status < 128)) || fail "the game died of signal $((status - 128))"
    ((status == 0)) || fail "the game ended with status $status"
}

window_id() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true
}

visible() {
    [[ -n $(window_id "$1") ]]
}

hidden() {
    ! visible "$1"
}

# wait_visible <title> [seconds]: fails early if the game is gone.
wait_visible() {
    wait_until "${2:-10}" "window \"$1\" to be visible" visible_while_running "$1"
}

visible_while_running() {
    [[ -z $XS_GAME_PID ]] || game_running || fail "the game exited"
    visible "$1"
}

wait_hidden() {
    wait_until "${2:-10}" "window \"$1\" to be hidden" hidden "$1"
}

# px <twips>...: each in pixels, 15 twips to a pixel, to the nearest, on one
# line (as places.h's pixels); in device pixels at the scale XS_SCALE, in
# percent, that a test sets where the game runs at another scale.
XS_SCALE=100
px() {
    local twips pixels=()
    for twips in "$@"; do
        pixels+=($(((2 * twips * XS_SCALE + 1500) / 3000)))
    done
    echo "${pixels[*]}"
}

# origin <title>: the screen pixel of the window's client area's top-left
# corner, by the command that XS_ORIGIN names. A test whose windows the X
# server does not place (Wine's own borders, the game on Wayland) names one
# of its own, which may call x_origin.
XS_ORIGIN=x_origin
origin() {
    "$XS_ORIGIN" "$1"
}

# x_origin <title>: as the X server places the window. Without a window
# manager a window is its client area plus, for the board, the menu bar
# above it.
x_origin() {
    local title=$1 client id
    read -r _ _ _ client <<<"${PLACE["$title/client area"]}"
    id=$(window_id "$title")
    [[ -n $id ]] || fail "no visible window \"$title\" to point into"
    local info x y h
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "$x $((y + h - $(px "$client")))"
}

# place <title> <place>: "left top width height" in twips, from places.tsv.
place() {
    [[ -n ${PLACE["$1/$2"]:-} ]] || fail "no place \"$2\" in \"$1\" in places.tsv"
    echo "${PLACE["$1/$2"]}"
}

# place_px <title> <place>: "left top width height" in pixels.
place_px() {
    local left top width height
    read -r left top width height <<<"$(place "$1" "$2")"
    px "$left" "$top" "${width:-0}" "${height:-0}"
}

# point <title> <place>: the screen pixel of a point, or of the centre of a
# box, named in places.tsv.
point() {
    local left top width height x y
    read -r left top width height <<<"$(place "$1" "$2")"
    read -r x y <<<"$(origin "$1")"
    read -r left top <<<"$(px $((left + ${width:-0} / 2)) $((top + ${height:-0} / 2)))"
    echo "$((x + left)) $((y + top))"
}

# box <title> <place>: a box's screen pixels, "left top right bottom".
box() {
    local left top width height x y
    read -r left top width height <<<"$(place_px "$1" "$2")"
    read -r x y <<<"$(origin "$1")"
    echo "$((x + left)) $((y + top)) $((x + left + width)) $((y + top + height))"
}

# look <query>...: the screen reader (harness/screen_tool.cpp, at the path
# in TARNWICK_SCREEN) on this X server's screen: windows found by the sky
# and the red frame, a region's token or greys.
look() {
    [[ -x ${TARNWICK_SCREEN:-} ]] || fail "no screen reader at \"${TARNWICK_SCREEN:-}\" (TARNWICK_SCREEN)"
    "$TARNWICK_SCREEN" "$@"
}

# drawn: what the board shows, "x", "o" or "." for each square in reading
# order.
drawn() {
    local place x y left top width height queries=()
    read -r x y <<<"$(origin Tarnwick)"
    for place in "${XS_SQUARES[@]}"; do
        read -r left top width height <<<"$(place_px Tarnwick "$place")"
        queries+=(token $((x + left + 4)) $((y + top + 4)) $((width - 8)) $((height - 8)))
    done
    look "${queries[@]}" | sed 's/none/./' | tr -d '\n'
}

# move_to <title> <place>
move_to() {
    local x y
    read -r x y <<<"$(point "$@")"
    xdotool mousemove "$x" "$y"
}

# click <title> <place>: a click there, as on a label by its caption.
click() {
    move_to "$@"
    xdotool click 1
}

# drop <token source> <square>: one move on the board with a real pointer:
# press on the token source, move away across XS_DRAG_VIA ("x y" on
# screen), release over the square.
XS_DRAG_VIA="600 300"
drop() {
    local fx fy tx ty vx vy
    read -r fx fy <<<"$(point Tarnwick "$1")"
    read -r tx ty <<<"$(point Tarnwick "$2")"
    read -r vx vy <<<"$XS_DRAG_VIA"
    xdotool mousemove "$fx" "$fy" mousedown 1 mousemove "$vx" "$vy" mousemove "$tx" "$ty" mouseup 1
}

# play <token source> <square>...: moves in turn, each followed by the
# pointer crossing the bare surface as a player's would.
play() {
    while (($# >= 2)); do
        drop "$1" "$2"
        move_to Tarnwick bare
        shift 2
    done
}

# keys <title> <key>...: keystrokes to a window, focused first (there is no
# window manager to do that).
keys() {
    local id
    id=$(window_id "$1")
    [[ -n $id ]] || fail "no visible window \"$1\" to type into"
    shift
    xdotool windowfocus --sync "$id"
    xdotool key "$@"
}
