#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Without a stated licence no one may pass the game on: every file of the
# repository must name its copyright holder and licence, in a header or in
# .reuse/dep5, with each licence's text under LICENSES/ (reuse lint). New
# files are headed with `reuse annotate --template tarnwick` (see
# docs/packaging.md), so the template is held to the project's header on a
# small repository: the two lines, interpreter lines and XML declarations
# kept first, and a second run that changes nothing.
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
work=$scratch/repository
mkdir -p "$work/src" "$work/dist" "$work/LICENSES"
cp -r .reuse "$work/"
cp LICENSES/MIT.txt LICENSES/CC0-1.0.txt "$work/LICENSES/"
cd "$work"
git init -q .

printf '#!/bin/sh\n# Says hello.\necho hello\n' >src/hello.sh
printf '// Adds.\nint add(int a, int b) { return a + b; }\n' >src/add.cpp
printf '<?xml version="1.0" encoding="UTF-8"?>\n<component/>\n' >dist/hello.metainfo.xml
printf '[Desktop Entry]\nType=Application\n' >dist/hello.desktop.in
printf '# Hello\n' >README.md

# annotate <licence> [<reuse option>...] <file>...: as docs/packaging.md says.
annotate() {
    local licence=$1
    shift
    reuse annotate --template tarnwick --copyright "The Tarnwick authors" --license "$licence" \
        --exclude-year --skip-existing "$@" >/dev/null 2>"$scratch/annotate.err" \
        || fail "reuse annotate $*: $(cat "$scratch/annotate.err")"
}
head_all() {
    annotate MIT src/hello.sh src/add.cpp README.md
    annotate MIT --style python dist/hello.desktop.in
    annotate CC0-1.0 dist/hello.metainfo.xml
}
head_all
report=$(reuse lint 2>&1) || fail "reuse lint rejects what reuse annotate left:
$report"

# The two lines, in each file's own comments.
expect() {
    local file=$1 from=$2 wanted
    wanted=$(printf '%s\n' "${@:3}")
    [[ $(tail -n "+$from" "$file" | head -n $(($# - 2))) == "$wanted" ]] || fail "$file is headed:
$(cat "$file")"
}
# Spelled in two pieces so that reuse does not read them as this file's own.
tag="SPDX-""FileCopyrightText"
lic="SPDX-""License-Identifier"
expect src/add.cpp 1 "// $tag: The Tarnwick authors" "// $lic: MIT"
expect src/hello.sh 1 '#!/bin/sh'
expect src/hello.sh 3 "# $tag: The Tarnwick authors" "# $lic: MIT"
expect dist/hello.desktop.in 1 "# $tag: The Tarnwick authors" "# $lic: MIT"
expect dist/hello.metainfo.xml 1 '<?xml version="1.0" encoding="UTF-8"?>'
expect dist/hello.metainfo.xml 3 '<!--' "$tag: The Tarnwick authors" "$lic: CC0-1.0" '-->'

git add -A
head_all
changed=$(git diff --name-only)
[[ -z $changed ]] || fail "a second run changed files:
$(git diff)"

echo "repository REUSE-compliant; reuse annotate heads new files in the project's style, once"
