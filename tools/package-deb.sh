#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Makes the Debian package the way Debian builds its own: compiled with the
# hardening flags dpkg-buildflags gives (PIE, full RELRO with bind-now, the
# stack protector, fortified functions), laid out for Debian (the game in
# /usr/games; copyright, changelog and manual page beside it; see
# cmake/debian.cmake), stripped, and packed by cpack with its dependencies
# computed from the executable. Prints the package's path.
# Usage: tools/package-deb.sh [build folder [output folder]]
#   The build folder defaults to build-deb/, the output folder to the build
#   folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-deb}
out=${2:-$build}
for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps file gzip; do
    command -v "$tool" >/dev/null || {
        echo "package-deb.sh: $tool is missing (bash tools/install-deps.sh test installs it)" >&2
        exit 1
    }
done

# Every hardening feature; Debian's default leaves out bind-now.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Release for Qt's and the game's release settings, but with the
# optimisation that dpkg-buildflags chose. The compile commands stay on
# record for dist.deb to check the flags.
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBUILD_TESTING=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_DEB=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 \
    || { cat "$build/cpack.log" >&2; exit 1; }
# cpack names the file in its log: "package: <path> generated."
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$build/cpack.log"
