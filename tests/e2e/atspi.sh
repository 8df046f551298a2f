#!/usr/bin/env bash
# A screen reader's road through the board over AT-SPI, on a session bus and X server of the test's own: the squares and tokens read by name, a move made from the keyboard shows in the tree, and "New Game" pressed through its accessible action empties the board.
# Usage: atspi.sh <path to tarnwick>

# The session bus, and the accessibility bus it starts on demand, live as
# long as this script and go with it.
if [[ -z ${TARNWICK_E2E_SESSION:-} ]]; then
    command -v dbus-run-session >/dev/null \
        || { echo "FAIL: dbus-run-session is not installed (tools/install-deps.sh test installs it)" >&2; exit 1; }
    TARNWICK_E2E_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
here=$(dirname "$0")

# Qt speaks AT-SPI as soon as it finds the bus; no desktop setting is there
# to switch it on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_x
start_game "$1"
step "board up on display $DISPLAY"

python3 "$here/atspi.py" board empty enabled
step "the fresh board read over AT-SPI"

# Space picks up the X token, which has the focus; Return drops it on the
# middle square.
keys Tarnwick space Return
python3 "$here/atspi.py" board X disabled
step "a keyboard move read over AT-SPI"

python3 "$here/atspi.py" press "New Game"
python3 "$here/atspi.py" board empty enabled
visible Tarnwick || fail "the board went away"
step "\"New Game\" pressed over AT-SPI emptied the board"
