# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# Shared by the sys tests (sourced): they need strace, and are skipped
# (exit 77) only where it may not trace, as in some containers.
# shellcheck source-path=SCRIPTDIR source=../../harness/prelude.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/prelude.sh"
need strace
strace -o /dev/null true 2>/dev/null || skip "strace cannot trace here (ptrace is not permitted)"
