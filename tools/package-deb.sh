#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Makes the Debian package with dpkg-buildpackage from a copy of the sources
# (a build writes into debian/ and leaves its files beside the source
# folder), so that the work tree stays clean. debian/rules says how it is
# built; this only fixes what the caller's shell would otherwise leak into
# the package: the umask (the modes of the control files) and the locale.
# The same sources give the same package byte for byte, wherever and
# whenever they are built (dist.deb checks it). Prints the package's path.
# Usage: tools/package-deb.sh [output folder]
#   The output folder defaults to build-deb/; the package lands in it, and
#   the copy it was built from in its source/ folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
out=$(realpath -m "${1:-$source_dir/build-deb}")
for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
    command -v "$tool" >/dev/null || {
        echo "package-deb.sh: $tool is missing (bash tools/install-deps.sh test installs it)" >&2
        exit 1
    }
done
umask 022
export LC_ALL=C.UTF-8

copy=$out/source
bash "$source_dir/tools/copy-sources.sh" "$copy"

version=$(dpkg-parsechangelog -l "$copy/debian/changelog" -SVersion)
(cd "$copy" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)") >"$out/build.log" 2>&1 \
    || { tail -n 60 "$out/build.log" >&2; exit 1; }
echo "$out/tarnwick_${version}_$(dpkg --print-architecture).deb"
