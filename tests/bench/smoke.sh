#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# bench/run.sh, cut down to a few seconds of each measure, still runs from
# start to end and fills every figure of its tables. Nothing is timed here:
# the figures themselves are for people to read, not for a test to judge.
set -euo pipefail
build=${1:?usage: smoke.sh <build-dir>}
root=$(cd "$(dirname "$0")/../.." && pwd)

out=$(bash "$root/bench/run.sh" "$build" --runs 1 --idle 1 --motions 2000 --cycles 5 2>&1) || {
    printf '%s\n' "$out" >&2
    echo "FAIL: bench/run.sh failed" >&2
    exit 1
}

# Every row of both tables has figures, each a number with its unit; a
# ratio is a number, or "n/a" where the bare figure is nothing at all.
table=$(grep '^| ' <<<"$out" | grep -v '^| measure |' || true)
rows=$(grep -c . <<<"$table" || true)
bad=$(awk -F'|' '
    {
        figures = 0
        for (i = 3; i <= 5; i++) {
            cell = $i
            gsub(/^ +| +$/, "", cell)
            if (cell == "" || cell == "n/a") continue
            if (cell !~ /^[0-9.]+( ms| MiB)?( (→|\/) [0-9.]+( ms| MiB)?)?$/) { print; next }
            figures++
        }
        if (figures == 0) print
    }' <<<"$table")
if [[ $rows -ne 15 || -n $bad ]]; then
    printf '%s\n' "$out" >&2
    echo "FAIL: expected 15 rows of figures, found $rows; rows with a missing or odd figure:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
echo "bench/run.sh filled $rows rows"
