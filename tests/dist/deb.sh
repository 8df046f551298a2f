#!/usr/bin/env bash
# A package with a wrong field, a hand-written dependency list or a stray file
# would not install cleanly: build it with cpack and check what dpkg sees,
# the control fields, dependencies computed from the executable (the labels'
# face is built in: no font package), and a file list that installs the game,
# its launcher and the face's licence.
# Usage: deb.sh <build folder>
source "$(dirname "$0")/lib.sh"
need cpack dpkg-deb dpkg-shlibdeps dpkg

build=$1
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$SCRATCH/package" >"$SCRATCH/cpack.log" 2>&1 \
    || { cat "$SCRATCH/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$SCRATCH"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == "tarnwick_1.00_$arch.deb" ]] || fail "package file is $(basename "$deb")"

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

description=$(field Description)
[[ -n $(head -n1 <<<"$description") ]] || fail "Description has no synopsis"
grep -qF "$DESCRIPTION" <<<"$description" || fail "Description lacks the program's description"

# Contents: exactly the installed tree under /usr, owned by root.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $NF }' <<<"$listing" | sort)
expected=(
    ./usr/bin/tarnwick
    "./usr/share/applications/$APP_ID.desktop"
    "./usr/share/metainfo/$APP_ID.metainfo.xml"
    ./usr/share/doc/tarnwick/OFL-1.1.txt
)
for size in "${HICOLOR_SIZES[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png")
done
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] || fail "package contents differ:
$(diff <(echo "$wanted") <(echo "$files") || true)"
awk '{ print $2 }' <<<"$listing" | grep -qv '^root/root$' && fail "files not owned by root:
$listing"
grep -Eq '^-rwxr-xr-x .* \./usr/bin/tarnwick$' <<<"$listing" || fail "usr/bin/tarnwick is not mode 755"

# The packaged program links only what Depends brings in.
dpkg-deb -x "$deb" "$SCRATCH/root"
ldd "$SCRATCH/root/usr/bin/tarnwick" | grep -q 'not found' && fail "unresolved libraries:
$(ldd "$SCRATCH/root/usr/bin/tarnwick")"

echo "$(basename "$deb"): Depends: $depends"
