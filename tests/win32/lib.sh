# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash disable=SC2034 # CROSS_QT is for the scripts that source this
# Shared by the win32.* tests (sourced, not run): they need the static Qt
# for Windows that tools/win32.sh builds once and caches, and skip while it
# is not there; the test command never starts that half-hour build itself.
# shellcheck source-path=SCRIPTDIR source=../../harness/prelude.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/prelude.sh"
# Tools missing here are a broken set-up: the test command installs them
# along with the cross Qt's packages.
NEED_FROM=win32

CROSS_QT=$(bash "$SOURCE_DIR/tools/win32.sh" --cached) || skip "no cross Qt: run bash tools/win32.sh"
readonly CROSS_QT

# need_exe <path>: the Windows build made it.
need_exe() {
    [[ -f $1 ]] || fail "no $1: the Windows build (win32.build) did not make it"
}
