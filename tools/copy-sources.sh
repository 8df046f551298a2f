#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Copies the sources to a fresh folder, for builds that must not write into
# the work tree or must start from another path (the reproducibility
# checks): the files git knows, uncommitted changes included; in a copy
# that is not a git checkout of its own (a `git archive` or a tarball, even
# unpacked inside another checkout), every file, build folders aside.
# Usage: tools/copy-sources.sh <folder>   (emptied first)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
copy=${1:?usage: copy-sources.sh <folder>}
rm -rf "$copy"
mkdir -p "$copy"
if [[ $(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) == "$source_dir" ]]; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard --deduplicate \
        | (cd "$source_dir" && while IFS= read -r -d '' file; do
            if [[ -e $file ]]; then printf '%s\0' "$file"; fi
        done) \
        | tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf -
else
    tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./obj-\* -cf - . | tar -C "$copy" -xf -
fi
