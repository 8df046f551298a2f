#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The compiler cannot see Qt's own pitfalls: a detaching copy in a range
# for, a temporary container, a connect to a lambda without a context, a
# signal or slot by a name that does not exist. clazy's levels 0 and 1 look
# for them in the product code (game/, toolkit/, windows/, app/), with the
# flags the build compiles it with; any warning fails.
# Usage: clazy.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=$(realpath "$1")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v clazy-standalone >/dev/null || fail "clazy is not installed (tools/install-deps.sh test installs it)"
commands=$build/compile_commands.json
[[ -f $commands ]] || fail "no compile commands in $build"

product="$source_dir/(game|toolkit|windows|app)/"
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$commands" | grep -E "^$product.*\.cpp$" | sort -u)
((${#files[@]} > 0)) || fail "no product source in $commands"

# Headers count where they belong to the product; Qt's own are not ours.
# non-pod-global-static is left out: it guards libraries, which every
# program that loads them pays to construct, from static constructors. The
# program's own few (a fallback family name, the refusal text kept for
# the display gate) are built once at start, in one unit each.
report=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 4 \
    clazy-standalone -p "$build" --checks=level0,level1,no-non-pod-global-static \
    --header-filter="^$product" 2>&1) \
    || fail "clazy-standalone failed:
$report"
if grep -Eq '(warning|error):' <<<"$report"; then
    fail "clazy warns:
$(grep -E '(warning|error):' <<<"$report" | sort -u)"
fi
echo "${#files[@]} product files clean under clazy levels 0 and 1"
