#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The resource script, read back from an executable as Windows would: the
# icon with all its sizes and the US-English version record string by
# string. Given the Windows build's tarnwick.exe, from that; given the
# script that the build made from dist/win32/tarnwick.rc.in (the Linux
# build), from a stub that it is compiled and linked into with the cross
# binutils.
# Usage: win32_resource.sh <tarnwick.exe | tarnwick.rc>
source "$(dirname "$0")/lib.sh"
need x86_64-w64-mingw32-windres x86_64-w64-mingw32-as x86_64-w64-mingw32-ld \
    cpp wrestool icotool strings od

[[ -f ${1:-} ]] || fail "no executable or resource script at \"${1:-}\""
given=$(realpath "$1")
cd "$SCRATCH"
if [[ $given == *.rc ]]; then
    # The host's preprocessor stands in for the cross compiler's: the script
    # needs no Windows headers.
    x86_64-w64-mingw32-windres --preprocessor=cpp -I "$SOURCE_DIR/assets" \
        -O coff "$given" resources.o \
        || fail "the resource script does not compile"
    printf '\t.text\n\t.globl start\nstart:\n\txorl %%eax, %%eax\n\tret\n' >stub.s
    x86_64-w64-mingw32-as -o stub.o stub.s
    x86_64-w64-mingw32-ld --subsystem windows -e start -o stub.exe stub.o resources.o \
        || fail "the compiled resources do not link"
    exe=$SCRATCH/stub.exe
else
    exe=$given
fi

# Group icon (14) and version record (16), both US English (1033).
listing=$(wrestool -l "$exe")
for type in 14 16; do
    grep -q -- "--type=$type --name=1 --language=1033 " <<<"$listing" \
        || fail "no US-English resource of type $type:
$listing"
done

# The executable's icon is the .ico made from the design, every size of it.
wrestool -x --type=14 -o embedded.ico "$exe"
mkdir embedded original
icotool -x -o embedded embedded.ico
icotool -x -o original "$SOURCE_DIR/assets/tarnwick.ico"
sizes=$(icotool -l embedded.ico | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
[[ $sizes == "16 24 32 48 64 256 " ]] || fail "icon sizes are: $sizes"
(cd original && for f in *.png; do mv "$f" "${f/#tarnwick/embedded}"; done)
diff -r original embedded >/dev/null || fail "the embedded icon differs from assets/tarnwick.ico"

wrestool -x --raw --type=16 -o version.bin "$exe"
mapfile -t texts < <(strings -n 1 -el version.bin)

# value_of <key>: the text that follows a key in the version record.
value_of() {
    local i
    for ((i = 0; i + 1 < ${#texts[@]}; i++)); do
        if [[ ${texts[i]} == "$1" ]]; then
            echo "${texts[i + 1]}"
            return
        fi
    done
}
declare -A wanted=(
    [FileDescription]=$DESCRIPTION
    [FileVersion]=1.00
    [ProductVersion]=1.00
    [ProductName]=Tarnwick
    [InternalName]=Tarnwick
)
for key in "${!wanted[@]}"; do
    got=$(value_of "$key")
    [[ $got == "${wanted[$key]}" ]] || fail "$key is \"$got\", not \"${wanted[$key]}\""
done
printf '%s\n' "${texts[@]}" | grep -qx 040904B0 || fail "the strings are not in a US-English, Unicode block"

# The fixed part, little-endian words after its signature 0xFEEF04BD:
# structure version, file version high and low, product version high and
# low, flags mask, flags, operating system, file type.
hex=$(od -An -v -tx1 version.bin | tr -d ' \n')
before=${hex%%bd04effe*}
[[ $before != "$hex" ]] || fail "no fixed file information in the version record"
word() {
    local at=$((${#before} + 8 + 8 * $1))
    local b=${hex:at:8}
    echo "${b:6:2}${b:4:2}${b:2:2}${b:0:2}"
}
[[ $(word 1).$(word 2) == 00010000.00000000 ]] || fail "numeric file version is not 1.0.0.0"
[[ $(word 3).$(word 4) == 00010000.00000000 ]] || fail "numeric product version is not 1.0.0.0"
[[ $(word 8) == 00000001 ]] || fail "file type is $(word 8), not an application (1)"
# Translation: US English (0x0409) in Unicode (1200 = 0x04B0).
[[ $hex == *0904b004* ]] || fail "the translation is not US English, Unicode"

echo "icon in ${sizes% } px and version record read back from $(basename "$exe")"
