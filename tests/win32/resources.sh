#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# shellcheck source-path=SCRIPTDIR
# The icon and version record read back from the built tarnwick.exe itself,
# with the same checks that dist.win32_resource makes on its stub.
# Usage: resources.sh <tarnwick.exe>
source "$(dirname "$0")/lib.sh"
need_exe "$1"
exec bash "$SOURCE_DIR/tests/dist/win32_resource.sh" "$1"
