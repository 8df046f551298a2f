#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh test
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-tests --parallel "$(nproc)"
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)"
