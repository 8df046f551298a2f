#!/bin/sh
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Redraws the pictures committed under assets/. Run it by hand after changing
# tools/picgen; the game's own build only embeds the files already there.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT INT TERM

cmake -S "$root/tools/picgen" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel >/dev/null
# A private runtime folder keeps the toolkit from creating a shared one.
mkdir -m 700 "$build/runtime"
XDG_RUNTIME_DIR="$build/runtime" QT_QPA_PLATFORM=offscreen "$build/tarnwick_picgen" "$root/assets"
