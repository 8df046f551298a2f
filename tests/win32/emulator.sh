#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# How CTest runs the Windows build's test programs (the build's
# CMAKE_CROSSCOMPILING_EMULATOR): under Wine, in the build's own prefix.
# Usage: emulator.sh <wine prefix> <program.exe> [arguments]
set -euo pipefail
source "$(dirname "$0")/wine.sh"
# The test programs draw offscreen; no window of theirs belongs on the
# caller's display.
unset DISPLAY
wine_prefix "$1"
shift

# Wine hands a program none of the Unix side's QT_ variables, only WINEQT_
# ones, renamed; so the tests' own settings (the offscreen platform, the
# scale factor) are passed on that way.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
# Otherwise Qt writes its messages, and QtTest its report, to the Windows
# debug channel, which nobody reads.
export WINEQT_FORCE_STDERR_LOGGING=1
# Qt's offscreen platform on Windows reads fonts from one folder: the host's
# fonts, gathered there.
fonts=$WINEPREFIX/tarnwick-fonts
if [[ ! -d $fonts ]]; then
    mkdir -p "$fonts.new.$$"
    find /usr/share/fonts -type f \( -name '*.ttf' -o -name '*.otf' \) \
        -exec ln -sf -t "$fonts.new.$$" {} +
    mv -T "$fonts.new.$$" "$fonts" 2>/dev/null || rm -rf "$fonts.new.$$"
fi
export WINEQT_QPA_FONTDIR="Z:$fonts"

# The output goes through a file that anything Wine starts may keep open.
output=$(mktemp "${TMPDIR:-/tmp}/tarnwick-wine.XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
"$WINE64" "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
