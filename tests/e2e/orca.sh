#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A short game played by ear under the Orca screen reader, its speech caught as text: the instructions and then the credits read as they open; the partner's moves with the mouse heard while the keyboard's focus stays on a token or a square; a token picked up, carried and put down, each move heard once with whose turn it is, the board reviewed meanwhile; a drop on a taken square heard as refused; a token put back heard as put back; the winner's window read out.
# Usage: orca.sh <path to tarnwick>

skip() {
    echo "SKIP: $*"
    exit 77
}
command -v orca >/dev/null || skip "Orca is not installed (tools/install-deps.sh test installs it)"
command -v speech-dispatcher >/dev/null \
    || skip "speech-dispatcher is not installed (tools/install-deps.sh test installs it)"

# The session bus, the accessibility bus, Orca and speech-dispatcher are the
# test's own and go with it.
if [[ -z ${TARNWICK_E2E_SESSION:-} ]]; then
    command -v dbus-run-session >/dev/null \
        || { echo "FAIL: dbus-run-session is not installed (tools/install-deps.sh test installs it)" >&2; exit 1; }
    TARNWICK_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"
here=$(cd "$(dirname "$0")" && pwd)

export XDG_RUNTIME_DIR=$XS_DIR/run XDG_CONFIG_HOME=$XS_DIR/config XDG_DATA_HOME=$XS_DIR/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TARNWICK_SPEECH=$XS_DIR/speech.txt
: >"$TARNWICK_SPEECH"

# Speech: one speech-dispatcher on a socket of its own, with the module that
# writes each utterance to TARNWICK_SPEECH.
cp -r "$here/orca" "$XS_DIR/speechd"
export SPEECHD_ADDRESS=unix_socket:$XS_DIR/speechd.sock
speech-dispatcher -s -t 0 -C "$XS_DIR/speechd" -c unix_socket -S "$XS_DIR/speechd.sock" \
    -L "$XS_DIR" >"$XS_DIR/speechd.log" 2>&1 &
XS_SERVER_PIDS+=($!)
wait_until 10 "speech-dispatcher's socket" test -S "$XS_DIR/speechd.sock"

# shellcheck disable=SC2119 # a server with the harness's own options
start_x
# shellcheck disable=SC2119 # the same
start_openbox

# Orca's settings, prepared: no echo of the keys typed, so that what is
# heard is what the game says.
mkdir -p "$XS_DIR/orca-prefs"
cat >"$XS_DIR/orca-prefs/user-settings.conf" <<'JSON'
{
    "general": {
        "enableKeyEcho": false,
        "enableEchoByCharacter": false,
        "enableEchoByWord": false,
        "speechServerFactory": "orca.speechdispatcherfactory",
        "startingProfile": ["Default", "default"],
        "activeProfile": ["Default", "default"]
    },
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}}
}
JSON
orca_debug=()
[[ -n ${TARNWICK_ORCA_DEBUG:-} ]] && orca_debug=(--debug --debug-file="$TARNWICK_ORCA_DEBUG")
/usr/bin/python3 "$here/orca/launch.py" --user-prefs="$XS_DIR/orca-prefs" "${orca_debug[@]}" \
    >"$XS_DIR/orca.log" 2>&1 &
XS_SERVER_PIDS+=($!)
wait_until 30 "Orca to speak" test -s "$TARNWICK_SPEECH" \
    || { cat "$XS_DIR/orca.log" >&2; fail "Orca said nothing"; }
step "Orca speaks on display $DISPLAY"

# What is heard from here on, kept for the report at the end.
print_speech() {
    echo "--- speech ---"
    cat "$TARNWICK_SPEECH"
}
at_exit print_speech

heard_from=0
# mark: what follows is heard from here on.
mark() {
    heard_from=$(wc -l <"$TARNWICK_SPEECH")
}
# since: what was spoken since the mark, its lines joined as one utterance.
since() {
    tail -n +"$((heard_from + 1))" "$TARNWICK_SPEECH" | tr -s ' \n' '  '
}
# said <text>: the text is in what was spoken since the mark.
said() {
    since | grep -qF -- "$1"
}
# hear <what> <text>: waits for the text.
hear() {
    wait_until 10 "$1: \"$2\"" said "$2"
}
# quiet: waits until Orca has been silent for a second and a half, as a person listens
# to the end before the next key.
quiet() {
    local size
    size=$(stat -c %s "$TARNWICK_SPEECH")
    while sleep 1.5; [[ $(stat -c %s "$TARNWICK_SPEECH") != "$size" ]]; do
        size=$(stat -c %s "$TARNWICK_SPEECH")
    done
}
# press <key>: one key, or a chord such as alt+h, at a person's pace: the
# modifier first, the key held for a tenth of a second, released in the
# reverse order. Sent all at once, the menu that Alt+H opens closes again on
# the Alt release.
press() {
    local keys=() i
    IFS=+ read -ra keys <<<"$1"
    mark
    for ((i = 0; i < ${#keys[@]}; i++)); do
        xdotool keydown "${keys[i]}"
        sleep 0.05
    done
    sleep 0.1
    for ((i = ${#keys[@]} - 1; i >= 0; i--)); do
        xdotool keyup "${keys[i]}"
        sleep 0.05
    done
}
# once <text>: once Orca has fallen silent, the text was heard once since
# the mark, not twice.
once() {
    quiet
    local times
    times=$(since | grep -oF -- "$1" | wc -l)
    ((times == 1)) || fail "heard $times times, not once: \"$1\""
}
# mouse <token source> <square> <text>: the partner's move with the pointer,
# and what it must bring, once.
mouse() {
    mark
    drop "$1" "$2"
    hear "$1 dropped on $2 with the mouse" "$3"
    once "$3"
}
# not_said <text> <what>: once Orca has fallen silent, the text was not heard
# since the mark.
not_said() {
    quiet
    ! said "$1" || fail "$2: $(since)"
}
# key <key> <text>: one key, and what it must bring. Each waits for the words
# of the one before: under load, Qt may pass a key that Orca was slow to let
# through after the next one.
key() {
    press "$1"
    hear "$1" "$2"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
game=$1
# Orca has finished starting when it falls silent.
quiet
mark
start_game "$1"
hear "the board" "X token push button. X or O to play."
step "the board is heard, with whose turn it is"

# The menu opens on Alt+H; when Orca is slow to pass the Alt on, it comes
# too late and the menu stays shut: Escape, and again, as a person would.
open_help_menu() {
    local try wait
    for try in 1 2 3 4 5; do
        quiet
        press alt+h
        for ((wait = 0; wait < 50; wait++)); do
            said Instructions && break 2
            sleep 0.1
        done
        [[ $try == 5 ]] && fail "the Help menu never opened"
        press Escape
    done
}
open_instructions() {
    open_help_menu
    key i "Tarnwick instructions. Tarnwick Instructions How to play Tarnwick This is a two player game."
    quiet
    # The keys, which the text leaves out, come with it.
    said "a new game. From the keyboard: Tab moves" || fail "the keys were not heard: $(since)"
}
open_instructions
step "the instructions are read as they open"
# Away to another program and back, as by Alt+Tab: a second game takes the
# focus (a program Orca reads, so that it sees the window change) and gives
# it back. The window heard already says its title and focus, not its text.
away_and_back() {
    local title=$1 heard=$2 again=$3 other_game
    env QT_QPA_PLATFORM=xcb "$game" >/dev/null 2>&1 &
    other_game=$!
    wait_until 20 "a second game" xdotool search --onlyvisible --pid "$other_game" --name "^Tarnwick\$"
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "$other_game" --name "^Tarnwick\$" | head -n1)"
    hear "the second game" "X or O to play."
    quiet
    mark
    xdotool windowactivate --sync "$(window_id "$title")"
    hear "back to $title" "$heard"
    not_said "$again" "$title was read again on coming back to it"
    kill "$other_game"
}
away_and_back Form4 "Tarnwick instructions. Back to the game. push button." "How to play"
step "back to the open instructions, their title and focus are heard, not the text"
# The credits replace the instructions: read out too, not only their button.
key Tab "To The Credits push button."
key space "Credits. Tarnwick Credits Made by Corvel."
key space "X token push button."
step "the credits are read as they open from the instructions"

# The partner plays with the mouse while the keyboard's focus stays on the X
# token: each move is heard at once, in the keyboard's words.
mouse Image2 Image9 "O placed on row 3, column 3. X to play."
mouse Image1 Image9 "Row 3, column 3 is taken. X to play."
step "mouse moves heard with the focus on the X token, a refused one too"
# X's own token, dropped by mouse, gives the focus to O's: heard with it.
mouse Image1 Image10 "O token push button. X placed on row 3, column 2. O to play."
key Tab "Row 1, column 1, empty."
mouse Image2 Image5 "O placed on row 1, column 3. X to play."
step "a mouse move heard with the focus on a square"
mark
click Tarnwick "New Game"
hear "New Game" "X token push button. X or O to play."
step "a new game"

# Eight moves by the partner's mouse, the ninth fills the board with no line.
play Image1 Image3 Image2 Image4 Image1 Image5 Image2 Image7 Image1 Image6 Image2 Image8 Image1 Image10 Image2 Image11
quiet
mouse Image1 Image9 "X placed on row 3, column 3. The board is full and nobody has a line. New Game clears it."
step "a full board with no line is heard"
mark
click Tarnwick "New Game"
hear "New Game" "X token push button. X or O to play."

key space "X picked up. Row 2, column 2, empty."
key Left "X over row 2, column 1, empty."
# Orca's review of the line (keypad 8) reads the other squares as they are,
# not with the token over each of them.
key KP_Up "Row 2, column 2, empty"
quiet
! said "X over row 2, column 2" || fail "the review read X over a square it is not over: $(since)"
step "a review of the board reads X over its own square only"
key space "O token push button. X placed on row 2, column 1. O to play."
once "X placed on row 2, column 1."
step "X picked up, carried and put down, and O's turn heard"

# A menu opened and shut (Escape closes the menu, and then leaves the menu
# bar): back on the token, the turn only.
open_help_menu
key Escape "Help."
key Escape "O token push button. O to play."
not_said "placed on" "the move was said again with the focus back from a menu"
step "back from a menu, the turn is heard and not the move"

# The instructions and back, Tab round their two links first: Space there
# acts, and the focus back on the token says whose turn it is, not the move
# again; nor after Shift+Tab and Tab.
# The window kept its focus on "To The Credits" from the last time.
open_instructions
key Tab "Back to the game."
key Tab "To The Credits push button."
key Tab "Back to the game."
key space "O token push button. O to play."
not_said "placed on" "the move was said again with the focus back from the instructions"
key shift+Tab "End Game"
key Tab "O token push button. O to play."
not_said "placed on" "the move was said again with the focus back by Tab"
step "Space after Tab rounds on the instructions acts, and the move is not said again"

key space "O picked up."
key Left "O over row 2, column 1, X."
key space "Row 2, column 1 is taken. O to play."
once "Row 2, column 1 is taken."
step "a drop on a taken square is heard as refused"

key space "O picked up."
key Escape "O token push button. O put back. O to play."
step "a token put back is heard as put back, not as the move before"
key Tab "Row 1, column 1, empty."
key shift+Tab "O token push button. O to play."
not_said "put back" "the put-back was said again"
step "the put-back is said once"

# O in the middle, X top left, O top middle, X bottom left: X wins the
# left column.
key space "O picked up."
key space "O placed on row 2, column 2. X to play."
key space "X picked up."
key Up "X over row 1, column 2"
key Up "Edge of the board."
key Left "X over row 1, column 1"
key space "X placed on row 1, column 1. O to play."
key space "O picked up."
key Up "O over row 1, column 2"
key space "O placed on row 1, column 2. X to play."
key space "X picked up."
key Down "X over row 3, column 2"
key Left "X over row 3, column 1"
key space "X placed on row 3, column 1. Three in column 1. X Has Won! X WINS!"
step "the winning move, its line and the win are read out"
away_and_back "X Has Won!" "alert X Has Won! Play Again?" "placed on"
step "back to the open result window, its title and focus are heard"

# Play Again by Space, held for half a second: its window is gone before
# the key comes up, and the release Orca lets through goes nowhere. On the
# fresh board Space acts at once all the same, after Tab and Shift+Tab too.
mark
xdotool keydown space
sleep 0.5
xdotool keyup space
hear "Play Again?" "X token push button. X or O to play."
key Tab "O token push button."
key shift+Tab "X token push button."
key space "X picked up."
step "Space after Play Again acts"

# The clock changed every second of it, and was never heard.
! grep -qE '[0-9]:[0-5][0-9]:[0-5][0-9]' "$TARNWICK_SPEECH" || fail "the clock was heard"
step "the clock stayed silent"
