#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Installs what is missing, builds, and runs the whole suite: once as built
# for use, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh test
# The win32.* tests run Wine, but only where tools/win32.sh has built and
# cached its static Qt for Windows; elsewhere they report themselves skipped.
if bash tools/win32.sh --cached >/dev/null; then
    bash tools/install-deps.sh win32
fi
jobs=$(nproc)

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-tests --parallel "$jobs"
ctest --test-dir build-tests --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF >/dev/null
cmake --build build-sanitize --parallel "$jobs"
# The tests that run the program's code, again. Left out: sys.*, which run
# it under strace, where LeakSanitizer cannot work; dist.*, lint.* and
# bench.*, which look at packages, sources and scripts; and the frame-edge
# probes of e2e.edge_hits_*, a few hundred drops through the very code that
# gui.edge_hits runs here at every scale, at a minute and a half each.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" -R '^(unit|gui|e2e)\.' -E '^e2e\.edge_hits_'
