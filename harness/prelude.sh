# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck shell=bash disable=SC2034 # SOURCE_DIR is for the scripts that source this
# What every shell test starts with (sourced, not run): strict mode, failing
# or skipping with a message, the tools a test needs, and work to do at
# exit however the script ends. Sourcing it twice is harmless.

[[ -n ${PRELUDE_LOADED:-} ]] && return 0
PRELUDE_LOADED=1

set -euo pipefail

# The exit status CTest reports as "skipped" (SKIP_RETURN_CODE).
readonly TEST_SKIP=77

# The root of the source tree.
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly SOURCE_DIR

# Commands run after "FAIL: ..." to show more of what went wrong, such as
# the windows on screen (fail_note).
FAIL_NOTES=()

# fail_note <command...>: also run, its output to stderr, at every failure.
fail_note() {
    FAIL_NOTES+=("$(printf '%q ' "$@")")
}

fail() {
    echo "FAIL: $*" >&2
    local note
    for note in "${FAIL_NOTES[@]}"; do
        eval "$note" >&2 || true
    done
    exit 1
}

skip() {
    echo "SKIP: $*"
    exit "$TEST_SKIP"
}

# need <tool>...: every tool is on the PATH. A missing one is a broken
# set-up and fails the test, or skips it where NEED_MISSING=skip (for tools
# a test may do without). NEED_FROM is the tools/install-deps.sh argument
# that installs them.
need() {
    local tool why
    for tool in "$@"; do
        command -v "$tool" >/dev/null && continue
        why="$tool is not installed (tools/install-deps.sh ${NEED_FROM:-test} installs it)"
        [[ ${NEED_MISSING:-fail} == skip ]] && skip "$why"
        fail "$why"
    done
}

# at_exit <command...>: run when the script ends, however it ends, the last
# one given first: what was started last is stopped first. A command may
# change EXIT_STATUS, the status the script then ends with.
AT_EXIT=()
at_exit() {
    AT_EXIT+=("$(printf '%q ' "$@")")
}

prelude_exit() {
    EXIT_STATUS=$?
    trap - EXIT
    local i
    for ((i = ${#AT_EXIT[@]} - 1; i >= 0; i--)); do
        eval "${AT_EXIT[i]}" || true
    done
    exit "$EXIT_STATUS"
}
trap prelude_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
