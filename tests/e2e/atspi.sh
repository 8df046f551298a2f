#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A screen reader's road through the board over AT-SPI, on a session bus and X server of the test's own: the squares and tokens read by name, a move made from the keyboard renames its square and shows in the tree, "New Game" pressed through its accessible action empties the board, and a token carried and put back leaves no square named for it.
# Usage: atspi.sh <path to tarnwick>

# The session bus, and the accessibility bus it starts on demand, live as
# long as this script and go with it.
if [[ -z ${TARNWICK_E2E_SESSION:-} ]]; then
    command -v dbus-run-session >/dev/null \
        || { echo "FAIL: dbus-run-session is not installed (tools/install-deps.sh test installs it)" >&2; exit 1; }
    TARNWICK_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"
here=$(dirname "$0")
# Debian's interpreter, which python3-pyatspi installs for; another python3
# may come first on the path.
atspi() {
    /usr/bin/python3 "$here/atspi.py" "$@"
}

# A screen reader listens before the game starts, as it would on a desktop.
atspi renamed "Row 2, column 2, X" "$XS_DIR/listening" &
listener_pid=$!
XS_SERVER_PIDS+=("$listener_pid")
wait_until 20 "the rename listener" test -e "$XS_DIR/listening"

# Qt speaks AT-SPI as soon as it finds the bus; no desktop setting is there
# to switch it on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_x
start_game "$1"
step "board up on display $DISPLAY"

atspi board empty enabled
step "the fresh board read over AT-SPI"

# Space picks up the X token, which has the focus; Return drops it on the
# middle square.
keys Tarnwick space Return
wait "$listener_pid" || fail "the middle square was not renamed for its X"
XS_SERVER_PIDS=()
atspi board X disabled
step "a keyboard move renamed its square, and reads over AT-SPI"

atspi press "New Game"
atspi board empty enabled
visible Tarnwick || fail "the board went away"
step "\"New Game\" pressed over AT-SPI emptied the board"

# A screen reader keeps the names it is told of: once the token is put
# back, the squares it was carried over are told their own names again.
atspi names "$XS_DIR/names-ready" "$XS_DIR/names-stop" &
listener_pid=$!
XS_SERVER_PIDS+=("$listener_pid")
wait_until 20 "the name listener" test -e "$XS_DIR/names-ready"
keys Tarnwick space Left Up Escape
touch "$XS_DIR/names-stop"
wait "$listener_pid" || fail "a square kept the name it had while the token was carried"
XS_SERVER_PIDS=()
step "a token carried and put back leaves the squares' own names"
