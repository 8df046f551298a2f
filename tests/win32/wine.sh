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
