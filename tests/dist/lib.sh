# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash disable=SC2034 # the constants are for the scripts that source this
# Shared by the distribution tests (sourced, not run): a scratch folder that
# is removed on exit, and skipping where a tool is missing (the packaging
# tools are not everywhere).

# shellcheck source-path=SCRIPTDIR source=../../harness/prelude.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/prelude.sh"
NEED_MISSING=skip

readonly APP_ID=org.example.tarnwick
readonly DESCRIPTION="A two player game in which both players try to place three letters into a row before the other."
readonly HICOLOR_SIZES=(16 22 24 32 48 64 128 256)

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-dist.XXXXXX")
at_exit rm -rf "$SCRATCH"

# stage <build folder>: installs the build into a fresh staging prefix and
# prints that prefix.
stage() {
    local prefix=$SCRATCH/stage
    rm -rf "$prefix"
    cmake --install "$1" --prefix "$prefix" >"$SCRATCH/install.log" 2>&1 \
        || { cat "$SCRATCH/install.log" >&2; fail "cmake --install failed"; }
    echo "$prefix"
}

# desktop_key <file> <key>: the value of a key in a desktop entry's main
# group.
desktop_key() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

# png_size <file>: "<width>x<height>" from the PNG header, or nothing.
png_size() {
    local header
    [[ $(od -An -v -tx1 -N8 "$1" | tr -d ' \n') == 89504e470d0a1a0a ]] || return 0
    header=$(od -An -v -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$header" || return 0
    echo "$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
}
