#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# The Windows build's own tests, its rules and gui test programs on Qt's
# offscreen platform and the icon check, run under Wine through the build's
# CTest.
# Usage: programs.sh <Windows build folder>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wine.sh"
build=$1
[[ -f $build/CTestTestfile.cmake ]] || fail "no Windows build in $build (win32.build makes it)"
stop_build_wine() { WINEPREFIX=$build/wine wine_stop; }
at_exit stop_build_wine
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error
