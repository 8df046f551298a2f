#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# man shows a page with a broken macro or escape as garbled text, silently:
# the manual page must pass groff with every warning on (what `man -l` and
# lintian run) and mandoc's stricter check, each with nothing to say.
# Usage: manpage.sh <the page the build made from dist/tarnwick.6.in>
source "$(dirname "$0")/lib.sh"
need groff mandoc

page=$1
[[ -f $page ]] || fail "no manual page at $page"
report=$(groff -ww -z -man -Tutf8 "$page" 2>&1) || fail "groff fails on the page:
$report"
[[ -z $report ]] || fail "groff warns:
$report"
report=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc finds faults:
$report"
[[ -z $report ]] || fail "mandoc warns:
$report"

echo "tarnwick(6) renders without warnings"
