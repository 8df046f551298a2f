# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# Shared by the Windows tests (sourced, not run): Wine's 64-bit loader, and a
# Wine prefix made ready for test programs.

# Debian's "wine" wrapper looks for the 32-bit loader first and warns that
# it is missing; the programs here are all 64-bit.
WINE64=/usr/lib/wine/wine64
[[ -x $WINE64 ]] || WINE64=$(command -v wine64 || true)
[[ -n $WINE64 ]] || {
    echo "FAIL: Wine's 64-bit loader is not installed (tools/install-deps.sh win32 installs it)" >&2
    exit 1
}
export WINELOADER=$WINE64
WINESERVER=/usr/lib/wine/wineserver
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver)
export WINESERVER
export WINEDEBUG=-all
# No offer to install Mono or Gecko into a new prefix: nothing here uses them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine_prefix <folder>: makes the folder a Wine prefix once (callers running
# side by side take turns) and starts its server, which stays 30 s after its
# last program, so a run of test programs shares one. Its desktop is on the
# X server in DISPLAY at that time, or on none.
#
# The server, and the services it starts with a prefix's first program
# (winedevice, plugplay and the like), outlive that program and keep the
# output it had: they are started with theirs closed, and programs run
# with their output in a file (tests/win32/emulator.sh), or CTest would wait on a pipe they
# hold long after the test ended.
wine_prefix() {
    export WINEPREFIX=$1
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        # Nothing that stays may keep the lock.
        # It fails where a server already runs, which is as good.
        "$WINESERVER" -p30 </dev/null >/dev/null 2>&1 9>&- || true
        if [[ ! -f $WINEPREFIX/tarnwick-ready ]]; then
            "$WINE64" wineboot.exe --init </dev/null >/dev/null 2>&1 9>&-
            # A crashing program ends with its exit status, not a dialog
            # that waits for a click nobody makes.
            "$WINE64" reg.exe add 'HKCU\Software\Wine\WineDbg' \
                /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 9>&-
            touch "$WINEPREFIX/tarnwick-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# wine_stop: ends the prefix's server and every program still running in it.
wine_stop() {
    [[ -n ${WINEPREFIX:-} ]] || return 0
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}

# The board's client area on screen, found by its red frame (look board).
WINE_BOARD_X=
WINE_BOARD_Y=
wine_frame_on_screen() {
    local corner
    corner=$(look board 2>/dev/null) || return 1
    read -r WINE_BOARD_X WINE_BOARD_Y <<<"$corner"
}

# Every window's client area lies as far from where the X server puts it as
# the board's frame shows the board's own to: Wine may draw a border of its
# own around a window that no window manager decorates.
WINE_SHIFT_X=0
WINE_SHIFT_Y=0
wine_origin() {
    local x y
    read -r x y <<<"$(x_origin "$1")"
    echo "$((x + WINE_SHIFT_X)) $((y + WINE_SHIFT_Y))"
}

# start_wine_game <tarnwick.exe>: the harness's start_game for the Windows
# build (XS_START_GAME): runs it under Wine in a fresh prefix on the private
# X server, waits for its board, and aims the harness's places at the
# windows' client areas. Wine's programs are stopped before the X server.
start_wine_game() {
    local base_x base_y
    wine_prefix "$XS_DIR/wine"
    at_exit wine_stop
    step "Wine prefix made"
    launch "$WINE64" "$1"
    wait_until 120 "the board window \"Tarnwick\"" visible Tarnwick
    wait_until 20 "the board's red frame on screen" wine_frame_on_screen
    read -r base_x base_y <<<"$(x_origin Tarnwick)"
    WINE_SHIFT_X=$((WINE_BOARD_X - base_x))
    WINE_SHIFT_Y=$((WINE_BOARD_Y - base_y))
    # shellcheck disable=SC2034 # read by the harness (xsession.sh)
    XS_ORIGIN=wine_origin
    step "board up, client area at $WINE_BOARD_X,$WINE_BOARD_Y (X window's edge + $WINE_SHIFT_X,$WINE_SHIFT_Y)"
}
