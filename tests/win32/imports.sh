#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# tarnwick.exe runs on a bare Windows: everything but the system's own DLLs
# (Qt, libstdc++, libgcc, winpthread) is linked in, it is a GUI program (no
# console window) and it carries no symbols.
# Usage: imports.sh <tarnwick.exe>
source "$(dirname "$0")/lib.sh"
need x86_64-w64-mingw32-objdump
exe=$1
need_exe "$exe"
headers=$(x86_64-w64-mingw32-objdump -p "$exe")

mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
((${#dlls[@]})) || fail "no imported DLL found in $exe"
# The system's own: the Win32 API, its C runtime and the API sets that
# forward to them.
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|winmm|uxtheme|dwmapi|version|ws2_32|shlwapi|setupapi|userenv|shcore|netapi32|mpr|uuid|d2d1|d3d11|d3d9|d3d12|dxgi|dwrite|msvcrt|ucrtbase|crypt32|bcrypt|authz|secur32|winspool\.drv|rpcrt4|wtsapi32|cfgmgr32|ntdll|api-ms-win-[a-z0-9-]+)\.dll$'
foreign=()
for dll in "${dlls[@]}"; do
    [[ $dll =~ $system ]] || foreign+=("$dll")
done
((${#foreign[@]} == 0)) || fail "imports DLLs that Windows does not have: ${foreign[*]}"

grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" \
    || fail "not a GUI program: $(grep '^Subsystem' <<<"$headers")"
# A stripped executable has neither debugging sections nor a symbol table.
sections=$(x86_64-w64-mingw32-objdump -h "$exe")
symbols=$(x86_64-w64-mingw32-objdump -t "$exe")
grep -Eq ' \.(debug_|stab)' <<<"$sections" && fail "$exe has debugging sections"
grep -q '^\[' <<<"$symbols" && fail "$exe still has its symbol table"

echo "imports only ${dlls[*]}; GUI subsystem; stripped"
