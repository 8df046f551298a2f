#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Every C++ file of the project is laid out by the root .clang-format; a
# change that skipped the formatter fails here and names the files.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null || {
    echo "FAIL: clang-format is not installed (tools/install-deps.sh test installs it)" >&2
    exit 1
}
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
    printf 'FAIL: not formatted (run clang-format -i): %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "${#files[@]} files formatted"
