#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Builds tarnwick.exe for 64-bit Windows from Debian's packages alone: a
# static Qt cross-built once from Debian's own qt6-base source (cached outside
# the work tree), then the game from this CMake project against it.
#
#   bash tools/win32.sh           everything; prints the .exe's path and size
#   bash tools/win32.sh --qt      only the packages and the cached Qt
#   bash tools/win32.sh --prefix  prints where the cached Qt is (or would be)
#   bash tools/win32.sh --cached  the same, failing while it is not built
#
# TARNWICK_CACHE moves the cache (default ~/.cache/tarnwick); the .exe is
# built in build-win32/ unless TARNWICK_WIN32_BUILD names another folder.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."
source_dir=$PWD
mode=${1:-all}

# Everything Qt needs beyond what Windows itself has is bundled, and every
# module the game does not use is left out. Tablet events stay off because
# Debian's source has no wintab headers; Direct2D stays on because without it
# DirectWrite is half built and the Windows platform plugin does not link.
qt_options=(
    -xplatform win32-g++ -static -release
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -no-feature-network -no-feature-sql -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
)

# The cached Qt is built with the host's own Qt tools, so it is of the
# host's qt6-base version; it is rebuilt when that or the options change.
qt_prefix() {
    local version hash
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || return 1
    [[ -n $version ]] || return 1
    hash=$(printf '%s\n' "${qt_options[@]}" | sha256sum | cut -c1-12)
    echo "${TARNWICK_CACHE:-$HOME/.cache/tarnwick}/qt6-mingw-${version//[:~+]/_}-$hash"
}

case $mode in
--prefix)
    qt_prefix
    exit
    ;;
--cached)
    prefix=$(qt_prefix) && [[ -f $prefix/tarnwick-qt-complete ]] && echo "$prefix"
    exit
    ;;
all | --qt) ;;
*)
    sed -n '5,12s/^# \{0,1\}//p' "$0" >&2
    exit 2
    ;;
esac

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

bash tools/install-deps.sh win32

# apt-get source needs a deb-src entry; Debian's images ship only deb ones.
# The one added names the same archives and suites as the machine's own
# Debian entries.
add_source_entry() {
    local codename file list=/etc/apt/sources.list.d/tarnwick-deb-src.sources
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local stanzas=""
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -e $file && $file != "$list" ]] || continue
        # Each deb822 stanza of this release's suites, as a source entry.
        stanzas+=$(awk -v codename="$codename" '
            function flush() {
                if (stanza != "" && types ~ /(^| )deb( |$)/ && suites ~ codename)
                    printf "%s\n", stanza
                stanza = ""; types = ""; suites = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); $0 = "Types: deb-src" }
            /^Suites:/ { suites = $0 }
            { stanza = stanza $0 "\n" }
            END { flush() }' "$file")$'\n'
    done
    if [[ -f /etc/apt/sources.list ]]; then
        # One-line entries become deb822 stanzas too.
        stanzas+=$(awk -v codename="$codename" '
            $1 == "deb" && $0 ~ codename {
                i = 2
                options = ""
                if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options " " $i; i++ } options = options " " $i; i++ }
                uri = $i; suite = $(i + 1); components = ""
                for (j = i + 2; j <= NF; j++) components = components " " $j
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", uri, suite, components
                if (options ~ /signed-by=/) { o = options; sub(/.*signed-by=/, "", o); sub(/[ \]].*/, "", o); printf "Signed-By: %s\n", o }
                printf "\n"
            }' /etc/apt/sources.list)
    fi
    [[ -n ${stanzas//[[:space:]]/} ]] || {
        echo "No Debian $codename entry found to derive a deb-src entry from" >&2
        exit 1
    }
    echo "Adding a deb-src entry for apt (apt-get source qt6-base needs it): $list"
    printf '%s\n' "$stanzas" | "${sudo[@]}" tee "$list"
    apt_update
}

apt_update() {
    # Another apt may hold the lists' lock for a while.
    local try
    for try in $(seq 60); do
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq && return
        echo "apt-get update failed (try $try); retrying in 15 s" >&2
        sleep 15
    done
    return 1
}

build_qt() {
    local prefix=$1 version cache work source build started
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    cache=$(dirname "$prefix")
    work=$prefix.work
    started=$(date +%s)
    build=$work/build
    # A build that was stopped goes on where it was.
    if [[ -f $work/tarnwick-configured ]]; then
        echo "Going on with the static Qt $version for Windows left in $work"
    else
        echo "Building a static Qt $version for Windows into $prefix (about 40 minutes on two cores)"
        rm -rf "$prefix" "$work"
        mkdir -p "$cache" "$work" "$prefix"

        if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version\$"; then
            add_source_entry
        fi
        (cd "$work" && apt-get -o DPkg::Lock::Timeout=900 source -qq "qt6-base=$version")
        source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
        [[ -n $source ]] || {
            echo "apt-get source qt6-base=$version unpacked nothing" >&2
            exit 1
        }

        # The installed Qt's CMake files name the toolchain file it was
        # built with, so it gets a copy that outlives this checkout.
        cp cmake/mingw-w64-x86_64.cmake "$prefix/mingw-w64-x86_64.cmake"
        mkdir -p "$build"
        (cd "$build" && "$source/configure" -prefix "$prefix" "${qt_options[@]}" \
            -qt-host-path /usr -- \
            -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
        touch "$work/tarnwick-configured"
    fi
    cmake --build "$build" --parallel "$(nproc)"
    cmake --install "$build"
    # The build tree is some 2.6 GB.
    rm -rf "$work"
    echo "$version $(printf '%s ' "${qt_options[@]}")" >"$prefix/tarnwick-qt-complete"
    echo "Static Qt for Windows built in $((($(date +%s) - started) / 60)) min: $prefix ($(du -sh "$prefix" | cut -f1))"
}

prefix=$(qt_prefix)
if [[ -f $prefix/tarnwick-qt-complete ]]; then
    echo "Static Qt for Windows: $prefix (cached)"
else
    build_qt "$prefix"
fi
[[ $mode == --qt ]] && exit 0

build=${TARNWICK_WIN32_BUILD:-$source_dir/build-win32}
# rcc writes each embedded file's time into the program unless this fixes
# it; the Debian package takes the same from its changelog.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)}
export SOURCE_DATE_EPOCH
cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARNWICK_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarnwick
exe=$build/tarnwick.exe
echo "Imports: $(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -fu | tr '\n' ' ')"
echo "$exe: $(du -h "$exe" | cut -f1) ($(stat -c %s "$exe") bytes)"
echo "To play it under Wine: wine $exe"
