# shellcheck shell=bash
# Shared by the end-to-end tests (sourced, not run): a private X server,
# the game on it, and a real pointer and keyboard aimed at controls by their
# design positions in twips. Everything started here is stopped on exit.

set -euo pipefail

# The test command installs these; a missing one is a broken set-up, and
# fails rather than hiding as a skip.
for tool in Xvfb xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed (tools/install-deps.sh test installs it)" >&2
        exit 1
    fi
done

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-e2e.XXXXXX")
E2E_XVFB_PID=
E2E_GAME_PID=
# Servers a test starts on the X server (a window manager, a compositor),
# stopped after the game and before the X server.
E2E_SERVER_PIDS=()

# Client-area heights in pixels: without a window manager a window is its
# client area plus, for the board, the menu bar above it.
declare -A CLIENT_HEIGHT=(
    [Tarnwick]=335
    ["X Has Won!"]=213
    ["O Has Won!"]=213
    [Form4]=372
    [Credits]=231
)

# Where things are, as "left top [width height]" in twips within a window's
# client area, keyed "<window title>/<control>": labels by their captions.
declare -A AT=(
    [Tarnwick/Image1]="4680 600 810 810"
    [Tarnwick/Image2]="4680 1560 810 810"
    [Tarnwick/Image3]="480 900 810 810"
    [Tarnwick/Image4]="1695 900 810 810"
    [Tarnwick/Image5]="3000 900 810 810"
    [Tarnwick/Image6]="480 2182 810 810"
    [Tarnwick/Image7]="1695 2182 810 810"
    [Tarnwick/Image8]="3000 2182 810 810"
    [Tarnwick/Image11]="480 3480 810 855"
    [Tarnwick/Image10]="1695 3480 810 810"
    [Tarnwick/Image9]="3000 3480 810 810"
    # Bare surface: left of the frame, level with the clock.
    [Tarnwick/bare]="75 4800"
    # On the left vertical grid line between the top two squares: lines
    # take no pointer input, so this is bare surface too.
    [Tarnwick/grid line]="1440 1305"
    ["X Has Won!/Play Again?"]="360 2280 1815 495"
    ["X Has Won!/End Game?"]="2520 2280 1815 495"
    ["O Has Won!/Play Again?"]="360 2280 1815 495"
    ["O Has Won!/End Game?"]="2520 2280 1815 495"
    ["Form4/To The Credits"]="4200 4800 1335 615"
    ["Form4/Back to    the game."]="2880 4800 1095 615"
    ["Credits/Instructions"]="3000 2880 1335 375"
)

now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((t / 1000))
}
E2E_T0=$(now_ms)
readonly E2E_T0

step() {
    local ms=$(($(now_ms) - E2E_T0))
    printf '[%3d.%03ds] %s\n' $((ms / 1000)) $((ms % 1000)) "$*"
}

fail() {
    echo "FAIL: $*" >&2
    echo "visible windows: $(visible_titles)" >&2
    exit 1
}

visible_titles() {
    local id titles=()
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
        titles+=("\"$(xdotool getwindowname "$id" 2>/dev/null || true)\"")
    done
    echo "${titles[*]:-none}"
}

e2e_cleanup() {
    local status=$?
    trap - EXIT
    stop_pid "$E2E_GAME_PID"
    local pid
    for pid in "${E2E_SERVER_PIDS[@]}"; do
        stop_pid "$pid"
    done
    stop_pid "$E2E_XVFB_PID"
    # A sanitizer's report fails the test even where the game went on.
    if [[ $status -eq 0 ]] && grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$E2E_DIR/game.log" 2>/dev/null; then
        echo "FAIL: the game reported a sanitizer error" >&2
        status=1
    fi
    if [[ $status -ne 0 && -s $E2E_DIR/game.log ]]; then
        echo "--- game output ---" >&2
        cat "$E2E_DIR/game.log" >&2
    fi
    rm -rf "$E2E_DIR"
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# stop_pid <pid>: shared with the other shell tests.
source "$(dirname "${BASH_SOURCE[0]}")/../support/process.sh"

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

# start_x [<width>x<height>]: the screen is 1024x768 unless given.
start_x() {
    : >"$E2E_DIR/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset \
        3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    wait_until 10 "the X server to start" x_ready
    DISPLAY=":$(<"$E2E_DIR/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

x_ready() {
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || { cat "$E2E_DIR/xvfb.log" >&2; fail "Xvfb died"; }
    [[ $(<"$E2E_DIR/display") == [0-9]* ]]
}

# start_game <executable>: runs the game on the private server and waits
# for its board.
start_game() {
    [[ -x $1 ]] || fail "no game executable at $1"
    QT_QPA_PLATFORM=xcb "$1" >"$E2E_DIR/game.log" 2>&1 &
    E2E_GAME_PID=$!
    wait_until 20 "the board window \"Tarnwick\"" visible Tarnwick
}

game_running() {
    kill -0 "$E2E_GAME_PID" 2>/dev/null
}

# wait_game_exit <seconds>: the game ends by itself; a crash is no ending.
wait_game_exit() {
    wait_until "$1" "the game to exit" eval '! game_running'
    local status=0
    wait "$E2E_GAME_PID" || status=$?
    E2E_GAME_PID=
    ((status < 128)) || fail "the game died of signal $((status - 128))"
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

wait_visible() {
    wait_until "${2:-10}" "window \"$1\" to be visible" visible "$1"
}

wait_hidden() {
    wait_until "${2:-10}" "window \"$1\" to be hidden" hidden "$1"
}

# origin <title>: the screen pixel of the window's client area's top-left
# corner.
origin() {
    local title=$1 id
    id=$(window_id "$title")
    [[ -n $id ]] || fail "no visible window \"$title\" to point into"
    local info x y h
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    echo "$x $((y + h - CLIENT_HEIGHT[$title]))"
}

# point <title> <control>: the screen pixel of a point, or of the centre
# of a control, named in AT.
point() {
    local title=$1 control=$2
    [[ -n ${AT["$title/$control"]:-} ]] || fail "no position known for \"$control\" in \"$title\""
    local left top width height
    read -r left top width height <<<"${AT["$title/$control"]}"
    local x y
    read -r x y <<<"$(origin "$title")"
    echo "$((x + (2 * left + ${width:-0}) / 30)) $((y + (2 * top + ${height:-0}) / 30))"
}

# move_to <title> <control>
move_to() {
    local x y
    read -r x y <<<"$(point "$@")"
    xdotool mousemove "$x" "$y"
}

# click <title> <label caption>: a click inside the label.
click() {
    move_to "$@"
    xdotool click 1
}

# drop <token source> <square>: one move on the board with a real pointer:
# press on the token source, move away and across, release over the square.
drop() {
    local fx fy tx ty
    read -r fx fy <<<"$(point Tarnwick "$1")"
    read -r tx ty <<<"$(point Tarnwick "$2")"
    xdotool mousemove "$fx" "$fy" mousedown 1 mousemove 600 300 mousemove "$tx" "$ty" mouseup 1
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
