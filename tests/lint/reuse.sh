#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Without a stated licence no one may pass the game on: every file of the
# repository must name its copyright holder and licence, in a header or in
# .reuse/dep5, with each licence's text under LICENSES/ (reuse lint). Files
# come in through merges, so tools/spdx-headers.sh, which heads them, is
# held to the same on a small repository of every kind it knows: the result
# passes reuse lint, interpreter lines and XML declarations stay first, and
# a second run changes nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in reuse git; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/install-deps.sh test installs it)"
done

report=$(reuse lint 2>&1) || fail "reuse lint rejects the repository:
$report"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-reuse.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
logs=$scratch/logs
work=$scratch/repository
mkdir -p "$logs" "$work/tools" "$work/assets/fonts" "$work/dist" "$work/src"
cp -r LICENSES .reuse "$work/"
# A file of someone else's, covered by its own paragraph in .reuse/dep5.
cp assets/fonts/LinBiolinum_R.otf "$work/assets/fonts/"
cp tools/spdx-headers.sh "$work/tools/"
cd "$work"
git init -q .

printf '#!/bin/sh\n# Says hello.\necho hello\n' >src/hello.sh
printf '#!/usr/bin/env python3\nprint("no extension")\n' >src/runner
chmod +x src/hello.sh src/runner
printf '// Adds.\nint add(int a, int b) { return a + b; }\n' >src/add.cpp
printf '#pragma once\nint add(int a, int b);\n' >src/add.h
printf 'cmake_minimum_required(VERSION 3.25)\n' >CMakeLists.txt
printf '[Desktop Entry]\nType=Application\nName=Hello\nExec=hello\n' >dist/hello.desktop
printf '<?xml version="1.0" encoding="UTF-8"?>\n<component>\n  <metadata_license>CC0-1.0</metadata_license>\n</component>\n' \
    >dist/hello.metainfo.xml
printf '.TH HELLO 6\n.SH NAME\nhello \\- greets\n' >dist/hello.6
printf '# Hello\n\nGreets.\n' >README.md
printf 'BasedOnStyle: WebKit\n' >.clang-format
printf '\x89PNG\r\n\x1a\n' >assets/dot.png
printf 'raw' >src/table.dat

before_png=$(cksum <assets/dot.png)
bash tools/spdx-headers.sh >"$logs/first.log" 2>"$logs/first.err" || fail "spdx-headers.sh failed:
$(cat "$logs/first.err")"
grep -q 'src/table.dat' "$logs/first.err" || fail "a file of unknown kind was not reported:
$(cat "$logs/first.err")"
rm src/table.dat

report=$(reuse lint 2>&1) || fail "reuse lint rejects what spdx-headers.sh left:
$report"
[[ $(cksum <assets/dot.png) == "$before_png" ]] || fail "the picture was changed"
for file in src/hello.sh src/runner; do
    [[ $(head -n1 "$file") == '#!'* ]] || fail "$file no longer starts with its interpreter line"
    [[ -x $file ]] || fail "$file lost its executable bit"
done
[[ $(head -n1 dist/hello.metainfo.xml) == '<?xml'* ]] || fail "the XML declaration is no longer first"
grep -q 'License-Identifier: CC0-1.0' dist/hello.metainfo.xml \
    || fail "the metainfo file is not under its metadata licence:
$(cat dist/hello.metainfo.xml)"
[[ $(grep -c 'License-Identifier: MIT' src/add.cpp) == 1 ]] || fail "src/add.cpp:
$(cat src/add.cpp)"

git add -A
bash tools/spdx-headers.sh >"$logs/second.log" 2>&1 || fail "second run failed"
changed=$(git diff --name-only)
[[ -z $changed ]] || fail "a second run changed files:
$(git diff)"

echo "repository REUSE-compliant; spdx-headers.sh heads every kind it knows, once"
