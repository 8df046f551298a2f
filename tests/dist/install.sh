#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Desktops find a program only by standard paths: `cmake --install` must lay
# out exactly the files they need, each icon at the size its folder names.
# Usage: install.sh <build folder>
source "$(dirname "$0")/lib.sh"
need cmake od

prefix=$(stage "$1")

expected=(
    bin/tarnwick
    "share/applications/$APP_ID.desktop"
    "share/metainfo/$APP_ID.metainfo.xml"
    share/man/man6/tarnwick.6
    share/doc/tarnwick/OFL-1.1.txt
)
for size in "${HICOLOR_SIZES[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$APP_ID.png")
done
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || fail "installed tree differs from the expected one:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

[[ -x $prefix/bin/tarnwick ]] || fail "bin/tarnwick is not executable"
for size in "${HICOLOR_SIZES[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$APP_ID.png
    got=$(png_size "$icon")
    [[ $got == "${size}x$size" ]] || fail "icon in ${size}x$size/ is ${got:-not a PNG}"
done

# Data files must be readable by every user once installed system-wide.
while IFS= read -r file; do
    [[ $(stat -c %a "$file") == 644 ]] || fail "$file has mode $(stat -c %a "$file"), not 644"
done < <(find "$prefix/share" -type f)

echo "installed tree: ${#expected[@]} files in place"
