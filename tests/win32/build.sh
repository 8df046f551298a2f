#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# Builds the project for Windows, the game and the test programs that run
# under Wine, against the cached static Qt.
# Usage: build.sh <build folder>
source "$(dirname "$0")/lib.sh"
build=$1
cmake -S "$SOURCE_DIR" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$CROSS_QT/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$SOURCE_DIR/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTARNWICK_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
