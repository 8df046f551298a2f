# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash disable=SC2034 # CROSS_QT is for the scripts that source this
# Shared by the win32.* tests (sourced, not run): they need the static Qt
# for Windows that tools/win32.sh builds once and caches, and skip while it
# is not there; the test command never starts that half-hour build itself.
set -euo pipefail

readonly WINDOWS_SKIP=77
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly SOURCE_DIR

CROSS_QT=$(bash "$SOURCE_DIR/tools/win32.sh" --cached) || {
    echo "SKIP: no cross Qt: run bash tools/win32.sh"
    exit "$WINDOWS_SKIP"
}
readonly CROSS_QT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need <tool>...: the test command installs these along with the cross Qt's
# packages; a missing one is a broken set-up, not a skip.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh win32 installs it)"
    done
}

# need_exe <path>: the Windows build made it.
need_exe() {
    [[ -f $1 ]] || fail "no $1: the Windows build (win32.build) did not make it"
}
