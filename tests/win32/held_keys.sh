#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# e2e/held_keys.sh played by tarnwick.exe under Wine, under openbox: there
# Windows, not the X server, repeats a held key, and marks each repeat
# itself, also where the key went down while another program had the
# keyboard.
# Usage: held_keys.sh <tarnwick.exe>, with TARNWICK_SCREEN naming the
# harness's screen reader.
source "$(dirname "$0")/lib.sh"
need_exe "$1"
exe=$(realpath "$1")
source "$(dirname "$0")/wine.sh"
XS_START_GAME=start_wine_game
source "$(dirname "$0")/../e2e/held_keys.sh" "$exe"
