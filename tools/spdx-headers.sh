#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Heads every file of the repository that has no licence line yet with the
# project's two SPDX lines, in the comment syntax of its kind; run it again
# after adding files or merging, it leaves headed files alone. Files that
# cannot hold a comment (pictures, fonts, the Debian changelog) are covered
# in .reuse/dep5 instead; the files it cannot place are listed at the end.
# `reuse lint` (ctest -R lint.reuse) checks the result.
# Usage: tools/spdx-headers.sh [repository folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Spelled in two pieces so that reuse does not read these lines as this
# script's own licence.
readonly TAG_COPYRIGHT="SPDX-""FileCopyrightText: The Tarnwick authors"
readonly TAG_LICENCE="SPDX-""License-Identifier"

# style <file>: how a comment is written in it, "none" where the file is
# covered by .reuse/dep5 or needs no header, "unknown" where this script
# cannot tell.
style() {
    case $1 in
    *.cpp | *.h | *.c | *.rc | *.qml | *.js) echo slash ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.desktop | *.supp | *.tsv | *.toml | \
        *.yml | *.yaml | *.cfg | *.conf | .gitignore | */.gitignore | .gitattributes | \
        .clang-format | .clang-tidy | .editorconfig) echo hash ;;
    *.xml | *.svg | *.qrc | *.ui | *.manifest) echo xml ;;
    *.[1-9]) echo troff ;;
    *.md) echo markdown ;;
    *.png | *.jpg | *.jpeg | *.bmp | *.ico | *.gif | *.ttf | *.otf | *.woff | *.woff2 | *.gz | \
        LICENSE | LICENSES/* | .reuse/* | dist/debian/*) echo none ;;
    *)
        if [[ $(head -c 2 "$1") == '#!' ]]; then echo hash; else echo unknown; fi
        ;;
    esac
}

# licence <file>: the SPDX identifier the file is under.
licence() {
    case $1 in
    # AppStream metadata states its own licence in <metadata_license>.
    *.metainfo.xml) echo CC0-1.0 ;;
    *) echo MIT ;;
    esac
}

# header <style> <licence>: the lines to insert.
header() {
    case $1 in
    slash) printf '// %s\n// %s: %s\n' "$TAG_COPYRIGHT" "$TAG_LICENCE" "$2" ;;
    hash) printf '# %s\n# %s: %s\n' "$TAG_COPYRIGHT" "$TAG_LICENCE" "$2" ;;
    troff) printf '.\\" %s\n.\\" %s: %s\n' "$TAG_COPYRIGHT" "$TAG_LICENCE" "$2" ;;
    xml | markdown) printf '<!--\n%s\n%s: %s\n-->\n' "$TAG_COPYRIGHT" "$TAG_LICENCE" "$2" ;;
    esac
}

# A line that keeps the header apart from what follows: the comment
# continued where a comment follows, else a blank line.
separator() {
    local style=$1 next=$2
    case $style in
    slash) [[ $next == //* ]] && echo '//' || echo ;;
    hash) [[ $next == \#* ]] && echo '#' || echo ;;
    troff) [[ $next == '.\"'* ]] && echo '.\"' || echo ;;
    *) echo ;;
    esac
}

headed=()
unplaced=()
while IFS= read -r -d '' file; do
    [[ -f $file && ! -L $file ]] || continue
    kind=$(style "$file")
    case $kind in
    none) continue ;;
    unknown)
        unplaced+=("$file")
        continue
        ;;
    esac
    head -n 20 "$file" | grep -q "$TAG_LICENCE:" && continue

    # What must stay on the first line: an interpreter line, an XML
    # declaration.
    first=$(head -n 1 "$file")
    keep=0
    if [[ $first == '#!'* || $first == '<?xml'* ]]; then
        keep=1
    fi
    next=$(sed -n "$((keep + 1))p" "$file")
    tmp=$(mktemp)
    {
        ((keep)) && echo "$first"
        header "$kind" "$(licence "$file")"
        [[ -n $next ]] && separator "$kind" "$next"
        tail -n "+$((keep + 1))" "$file"
    } >"$tmp"
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
    headed+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard)

((${#headed[@]})) && printf 'headed: %s\n' "${headed[@]}"
if ((${#unplaced[@]})); then
    printf 'no comment syntax known, cover it in .reuse/dep5 or add it here: %s\n' "${unplaced[@]}" >&2
fi
exit 0
