# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash
# Shared by the sys tests (sourced): they need strace, and are skipped
# (exit 77) only where it may not trace, as in some containers.
if ! command -v strace >/dev/null; then
    echo "FAIL: strace is not installed (tools/install-deps.sh test installs it)" >&2
    exit 1
fi
if ! strace -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace here (ptrace is not permitted)"
    exit 77
fi
