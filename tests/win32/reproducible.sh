#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# Anyone can rebuild tarnwick.exe from its sources, bit for bit: built by
# tools/win32.sh twice, from two copies of the sources in folders of
# different names, one after the other, under umasks 022 and 002 and in two
# time zones, the two programs are identical.
# Usage: reproducible.sh
source "$(dirname "$0")/lib.sh"
need x86_64-w64-mingw32-objdump cmp
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-win32.XXXXXX")
at_exit rm -rf "$SCRATCH"

# build <folder> <umask> <time zone>: the .exe's path.
build() {
    bash "$SOURCE_DIR/tools/copy-sources.sh" "$1/source"
    (umask "$2" && cd "$1" && TZ=$3 TARNWICK_WIN32_BUILD="$1/build" bash source/tools/win32.sh) \
        >"$1.log" 2>&1 || fail "tools/win32.sh failed in $1:
$(tail -n 40 "$1.log")"
    echo "$1/build/tarnwick.exe"
}
first=$(build "$SCRATCH/one" 022 UTC)
second=$(build "$SCRATCH/another/place" 002 Asia/Kathmandu)
[[ -f $first && -f $second ]] || fail "no tarnwick.exe made: $first $second"
if ! cmp -s "$first" "$second"; then
    x86_64-w64-mingw32-objdump -p "$first" >"$SCRATCH/first.headers"
    x86_64-w64-mingw32-objdump -p "$second" >"$SCRATCH/second.headers"
    fail "two builds of the same sources differ:
$(cmp "$first" "$second" | head -n 1)
$(cmp -l "$first" "$second" | wc -l) bytes differ
$(diff "$SCRATCH/first.headers" "$SCRATCH/second.headers" | head -n 20)"
fi
echo "two builds, $(stat -c %s "$first") bytes each, identical"
