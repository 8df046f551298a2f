#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Reads the logs of `strace -ff -e trace=file,network` and judges what the
# traced program did to the file system and the network.
#
# Usage: audit.sh <program> <runtime dir> <log>...
#   <program>      the executable that was started: its own execve is fine
#   <runtime dir>  $XDG_RUNTIME_DIR of the run: sockets there may be used
#
# Prints one line for each call: FORBIDDEN (the run fails), refused (the
# call was an attempt that the system turned down, so nothing changed; shown
# for review) or allowed (with the reason). Exits 1 if anything is forbidden.
#
# Allowed, and why:
#   - writing to /dev/null: a device that keeps nothing;
#   - unix-domain sockets: creating them, and connecting to the X server's
#     socket (/tmp/.X11-unix/X<n>, or its abstract twin) without which there
#     is no window, and to sockets inside <runtime dir>, where a desktop
#     session keeps its message bus; connecting creates no file;
#   - netlink sockets: the kernel's own channel, no network;
#   - the start of <program> itself.
# Anything else that creates, writes, renames, removes or re-labels a file,
# binds a socket to a path, starts or even tries to start another program,
# or touches an internet socket is forbidden.
set -euo pipefail

[[ $# -ge 3 ]] || { echo "usage: $0 <program> <runtime dir> <log>..." >&2; exit 2; }
program=$1
runtime=${2%/}
shift 2

awk -v program="$program" -v runtime="$runtime" '
function report(kind, why) {
    tid = FILENAME
    sub(/.*\./, "", tid)
    printf "%s: %s [thread %s]\n    %s\n", kind, why, tid, $0
    if (kind == "FORBIDDEN")
        forbidden++
}

# The first quoted argument, unescaped enough to compare paths.
function firstPath(line,    s) {
    if (!match(line, /"([^"\\]|\\.)*"/))
        return ""
    s = substr(line, RSTART + 1, RLENGTH - 2)
    return s
}

function failed(line) {
    return line ~ / = (-1|\?) /
}

# A file-system change: forbidden if it happened, noted if refused.
function change(what) {
    if (failed($0))
        report("refused", what)
    else
        report("FORBIDDEN", what)
}

/^[a-z_0-9]+\(/ {
    name = substr($0, 1, index($0, "(") - 1)
    path = firstPath($0)

    if (name ~ /^(open|openat|openat2|creat)$/) {
        # Judge the flags, not the path text.
        rest = $0
        sub(/"([^"\\]|\\.)*"/, "", rest)
        if (name != "creat" && rest !~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/)
            next
        if (path == "/dev/null")
            report("allowed", "writes to /dev/null, which keeps nothing")
        else
            change("opens " path " for writing")
        next
    }
    if (name ~ /^(mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|mknod|mknodat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr)$/) {
        change(name " " path)
        next
    }
    if (name ~ /^(execve|execveat)$/) {
        # Even a failed start is a fault: where that program is installed,
        # the same call would succeed.
        if (path == program && !started++)
            report("allowed", "the start of the program itself")
        else
            report("FORBIDDEN", "tries to start another program, " path)
        next
    }
    if (name == "socket") {
        if ($0 ~ /AF_INET6?[,)]/)
            report("FORBIDDEN", "opens an internet socket")
        else if ($0 ~ /AF_(UNIX|LOCAL|NETLINK)[,)]/)
            report("allowed", "a local socket")
        else
            report("FORBIDDEN", "opens a socket of an unexpected family")
        next
    }
    if (name ~ /^(connect|sendto|sendmsg|bind)$/) {
        if ($0 ~ /sa_family=AF_INET6?[,}]/) {
            report("FORBIDDEN", name " to an internet address")
            next
        }
        if ($0 !~ /sa_family=AF_UNIX/)
            next
        match($0, /sun_path=@?"([^"\\]|\\.)*"/)
        where = substr($0, RSTART + 9, RLENGTH - 9)
        abstract = where ~ /^@/
        sub(/^@/, "", where)
        gsub(/"/, "", where)
        if (name == "bind") {
            if (abstract)
                report("allowed", "binds an abstract socket, which is no file")
            else
                change("binds a socket to the file " where)
        } else if (where ~ /^\/tmp\/\.X11-unix\/X[0-9]+$/) {
            report("allowed", "the X server")
        } else if (index(where, runtime "/") == 1) {
            report("allowed", "a socket of the session in the runtime folder")
        } else if (failed($0)) {
            report("refused", "tried to reach the local socket " where)
        } else {
            report("FORBIDDEN", "talks to the local socket " where)
        }
        next
    }
}

END {
    if (!started)
        print "FORBIDDEN: the log never shows the program starting; was it traced?"
    exit (forbidden || !started) ? 1 : 0
}
' "$@"
