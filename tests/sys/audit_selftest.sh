#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A trace judge that misreads strace's output would pass every program, so it is shown real traces of known misdeeds, and of a harmless run.
# Usage: audit_selftest.sh
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=strace.sh
source "$here/strace.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-audit.XXXXXX")
at_exit rm -rf "$work"
mkdir -m 700 "$work/runtime"
bash=$(command -v bash)

# trace <name> <script>: runs bash on the script under strace, as the
# game is run, and prints the audit's verdict; its status is the audit's.
trace() {
    mkdir "$work/$1"
    strace -ff -e trace=file,network -o "$work/$1/log" "$bash" -c "$2" >/dev/null 2>&1 || true
    bash "$here/audit.sh" "$bash" "$work/runtime" "$work/$1"/log.*
}

fails=0
check() {
    if ! grep -qF -- "$2" <<<"$verdict"; then
        echo "FAIL: $1: no \"$2\" in the verdict" >&2
        fails=$((fails + 1))
    fi
}
check_absent() {
    if grep -qF -- "$2" <<<"$verdict"; then
        echo "FAIL: $1: \"$2\" should not be in the verdict" >&2
        fails=$((fails + 1))
    fi
}

# Each misdeed of the list once; the loopback port is closed, so the attempt
# reaches nothing, but an internet socket it is.
d=$work/files
mkdir "$d"
status=0
verdict=$(trace misdeeds "
    echo made > '$d/made'
    mkdir '$d/dir'
    mv '$d/dir' '$d/moved'
    rm '$d/made'
    exec 3<>/dev/tcp/127.0.0.1/9 || true
    echo lost > /nonexistent-folder/file || true
") || status=$?
echo "$verdict"
[[ $status -eq 1 ]] || { echo "FAIL: misdeeds: audit exited $status, not 1" >&2; fails=$((fails + 1)); }
check "a file created" "FORBIDDEN: opens $d/made for writing"
check "a folder made" "FORBIDDEN: mkdir $d/dir"
check "a rename" "FORBIDDEN: rename"
check "a removal" "FORBIDDEN: unlink"
check "an internet socket" "FORBIDDEN: opens an internet socket"
check "a connection out" "FORBIDDEN: connect to an internet address"
check "another program" "FORBIDDEN: tries to start another program"
check "a refused write" "refused: opens /nonexistent-folder/file for writing"
check_absent "a refused write" "FORBIDDEN: opens /nonexistent-folder/file"

# Reading files and throwing output away is no misdeed.
status=0
verdict=$(trace harmless "
    read -r line < /etc/passwd
    echo \"\$line\" > /dev/null
") || status=$?
echo "$verdict"
[[ $status -eq 0 ]] || { echo "FAIL: harmless: audit exited $status, not 0" >&2; fails=$((fails + 1)); }
check "the start" "allowed: the start of the program itself"
check "/dev/null" "allowed: writes to /dev/null"
check_absent "harmless" "FORBIDDEN"

[[ $fails -eq 0 ]] || exit 1
echo "the audit tells each misdeed from a harmless run"
