#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The package takes its version from debian/changelog, every other file from
# project() in CMakeLists.txt: a release that bumps one and not the other
# ships a package whose version the program and its metadata contradict.
# Usage: version.sh <the project's version>
source "$(dirname "$0")/lib.sh"
need dpkg-parsechangelog

project=$1
[[ -n $project ]] || fail "no project version given"
changelog=$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -SVersion)
[[ $changelog == "$project" ]] \
    || fail "debian/changelog is at $changelog, CMakeLists.txt's project() at $project"
echo "debian/changelog and project() agree on $project"
