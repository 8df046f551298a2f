#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A distribution takes a package only if it installs cleanly and lintian
# finds nothing wrong with it, and a user can trust a binary package only if
# anyone can rebuild it from its sources, bit for bit. Builds the package as
# tools/package-deb.sh makes it, twice: in two folders of different names,
# minutes apart, under umasks 022 and 002 and in two time zones; the two
# files must be identical. Then checks what dpkg sees (the control fields,
# dependencies computed from the executable with no font package, the
# labels' face being built in, the file list with the game in /usr/games and
# the face's licence), the copyright file against LICENSES/, the compressed
# manual page and changelog against their sources, the hardening in the
# executable and its compile flags, no RUNPATH, and lintian's verdict: no
# error, warning or info tag, and no override but the one for fortify's
# false alarm.
# Usage: deb.sh
source "$(dirname "$0")/lib.sh"
need dpkg-buildpackage dh dpkg-deb dpkg-shlibdeps dpkg dpkg-architecture gzip readelf lintian

# build <output folder> <umask> <time zone>: the package's path.
build() {
    (umask "$2" && TZ=$3 bash "$SOURCE_DIR/tools/package-deb.sh" "$1") 2>"$SCRATCH/package.log" \
        || fail "tools/package-deb.sh failed:
$(cat "$SCRATCH/package.log")"
}
deb=$(build "$SCRATCH/package" 022 UTC)
arch=$(dpkg --print-architecture)
[[ $deb == "$SCRATCH/package/tarnwick_1.00_$arch.deb" && -f $deb ]] || fail "package file is \"$deb\""
again=$(build "$SCRATCH/another/place" 002 Asia/Kathmandu)
if ! cmp -s "$deb" "$again"; then
    mkdir "$SCRATCH/first" "$SCRATCH/second"
    (cd "$SCRATCH/first" && ar x "$deb" && mkdir data && tar -xf data.tar.* -C data && tar -tvf data.tar.*) >"$SCRATCH/first.list"
    (cd "$SCRATCH/second" && ar x "$again" && mkdir data && tar -xf data.tar.* -C data && tar -tvf data.tar.*) >"$SCRATCH/second.list"
    fail "two builds of the same sources differ:
$(cmp "$deb" "$again" || true)
$(cd "$SCRATCH" && diff first.list second.list || true)
$(cd "$SCRATCH" && diff -r --brief first second || true)"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tarnwick ]] || fail "Package is \"$(field Package)\""
[[ $(field Version) == 1.00 ]] || fail "Version is \"$(field Version)\""
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is \"$(field Architecture)\""
[[ $(field Section) == games ]] || fail "Section is \"$(field Section)\""
[[ -n $(field Maintainer) ]] || fail "no Maintainer"

# Computed, not written by hand: the Qt and C libraries come from
# dpkg-shlibdeps with versions.
depends=$(field Depends)
declare -A depended=()
IFS=, read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    entry=${entry# }
    depended[${entry%% *}]=$entry
done
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    [[ -n ${depended[$package]:-} ]] || fail "Depends lacks $package: $depends"
done
[[ -z ${depended[fonts-linuxlibertine]:-} ]] || fail "Depends on a font package: $depends"
[[ ${depended[libqt6widgets6]} == "libqt6widgets6 (>= "[0-9]* ]] \
    || fail "libqt6widgets6 carries no version, so it was not computed: $depends"

# The launcher's one sentence opens the long description, wrapped.
description=$(field Description)
[[ -n $(head -n1 <<<"$description") ]] || fail "Description has no synopsis"
body=$(tail -n +2 <<<"$description" | sed 's/^ //' | tr '\n' ' ')
[[ $body == "$DESCRIPTION "* ]] || fail "Description does not open with the program's description:
$description"

# Contents: exactly the installed tree under /usr, owned by root.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | sort)
expected=(
    ./usr/games/tarnwick
    "./usr/share/applications/$APP_ID.desktop"
    "./usr/share/metainfo/$APP_ID.metainfo.xml"
    ./usr/share/man/man6/tarnwick.6.gz
    ./usr/share/doc/tarnwick/copyright
    ./usr/share/doc/tarnwick/changelog.gz
    ./usr/share/lintian/overrides/tarnwick
    ./usr/share/doc/tarnwick/OFL-1.1.txt.gz
)
for size in "${HICOLOR_SIZES[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png")
done
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] || fail "package contents differ:
$(diff <(echo "$wanted") <(echo "$files") || true)"
awk '{ print $2 }' <<<"$listing" | grep -qv '^root/root$' && fail "files not owned by root:
$listing"
grep -Eq '^-rwxr-xr-x .* \./usr/games/tarnwick$' <<<"$listing" || fail "usr/games/tarnwick is not mode 755"

root=$SCRATCH/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/tarnwick
cmp -s <(gzip -dc "$root/usr/share/man/man6/tarnwick.6.gz") <(sed 's/@PROJECT_VERSION@/1.00/' "$SOURCE_DIR/dist/tarnwick.6.in") \
    || fail "the packaged manual page is not dist/tarnwick.6.in for version 1.00"
cmp -s <(gzip -dc "$doc/changelog.gz") "$SOURCE_DIR/debian/changelog" \
    || fail "the packaged changelog is not debian/changelog"
# Every licence the sources use needs its paragraph, so a file under a new
# licence (a font, say) cannot ship without it.
for text in "$SOURCE_DIR"/LICENSES/*.txt; do
    licence=$(basename "$text" .txt)
    grep -qx "License: $licence" "$doc/copyright" || fail "copyright has no License: $licence paragraph"
done
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" \
    || fail "copyright is not in the machine-readable format"

# Hardening, read from the executable: position-independent, relocations
# read-only after bind-now, the stack protector's check linked; stripped of
# symbols, debugging data and the compiler's notes.
game=$root/usr/games/tarnwick
# (grep -q reads from variables here: on a pipe it may stop reading early,
# and pipefail would take readelf's broken pipe for a failure.)
header=$(readelf -hW "$game")
dynamic=$(readelf -dW "$game")
segments=$(readelf -lW "$game")
symbols=$(readelf --dyn-syms -W "$game")
sections=$(readelf -SW "$game")
grep -Eq 'Type: +DYN' <<<"$header" || fail "the executable is not position-independent"
grep -Eq '\(FLAGS\) +.*BIND_NOW|\(FLAGS_1\) +.*NOW' <<<"$dynamic" || fail "the executable is not bound now"
grep -q GNU_RELRO <<<"$segments" || fail "the executable has no read-only relocations"
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protector in the executable"
# Installed in /usr/games, a RUNPATH such as Qt's $ORIGIN:$ORIGIN/../lib
# would look for libraries there before the system's own.
grep -Eq '\((RUNPATH|RPATH)\)' <<<"$dynamic" && fail "the executable carries a library path:
$(grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic")"
for section in .symtab .comment .debug_info '\.note '; do
    grep -q -- " $section" <<<"$sections" && fail "the executable keeps its $section section"
done
# Fortify leaves no mark where the compiler proved every call safe, so its
# flag is checked where it was given.
package_build=$SCRATCH/package/source/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
commands=$package_build/compile_commands.json
[[ -f $commands ]] || fail "no compile commands in $package_build"
all=$(grep -c '"command":' "$commands")
((all > 0)) || fail "no compile command recorded"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    [[ $(grep '"command":' "$commands" | grep -c -- "$flag") == "$all" ]] \
        || fail "not every file was compiled with $flag"
done

# The packaged program links only what Depends brings in.
ldd "$game" | grep -q 'not found' && fail "unresolved libraries:
$(ldd "$game")"

# lintian prints "running with root privileges" on stderr as root. Info
# tags count: the issues lintian notes there (bind-now, unneeded sections, a
# short description) are ones a distribution asks to have fixed.
report=$(lintian --fail-on none --display-info --display-experimental --pedantic --show-overrides "$deb" 2>/dev/null) \
    || fail "lintian failed:
$report"
echo "$(lintian --version):"
grep -v '^N:' <<<"$report" || true
grep -Eq '^[EWI]: ' <<<"$report" && fail "lintian reports errors, warnings or info tags"
grep '^O: ' <<<"$report" | grep -v ' hardening-no-fortify-functions ' && fail "lintian overrides more than fortify's false alarm"

echo "$(basename "$deb"), $(stat -c %s "$deb") bytes: Depends: $depends"
