#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Launchers and software centres drop entries that their validators reject or
# that do not agree on one application id with the icons and the program.
# Usage: metadata.sh <build folder>
source "$(dirname "$0")/lib.sh"
need cmake desktop-file-validate appstreamcli

prefix=$(stage "$1")
desktop=$prefix/share/applications/$APP_ID.desktop
metainfo=$prefix/share/metainfo/$APP_ID.metainfo.xml

# The validator prints hints and warnings but exits 0 on them; a clean entry
# prints nothing at all.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the entry:
$report"
[[ -z $report ]] || fail "desktop-file-validate has remarks:
$report"

# --strict fails on anything above the pedantic level, infos included.
report=$(appstreamcli validate --no-net --strict --explain "$metainfo" 2>&1) \
    || fail "appstreamcli rejects the metainfo file:
$report"
# The whole tree: the metainfo file must find its desktop entry.
report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) \
    || fail "appstreamcli rejects the installed tree:
$report"

[[ $(desktop_key "$desktop" Comment) == "$DESCRIPTION" ]] \
    || fail "Comment is \"$(desktop_key "$desktop" Comment)\", not the version record's description"
categories=$(desktop_key "$desktop" Categories)
[[ ";$categories" == *";Game;"* && ";$categories" == *";BoardGame;"* ]] \
    || fail "Categories \"$categories\" do not make it a board game"
[[ $(desktop_key "$desktop" Name) == Tarnwick ]] || fail "Name is not Tarnwick"

# The icon the launcher names must exist in the theme, and the command it
# runs must be the installed program.
icon=$(desktop_key "$desktop" Icon)
[[ $icon == "$APP_ID" ]] || fail "Icon is \"$icon\", not the application id"
for size in "${HICOLOR_SIZES[@]}"; do
    [[ -f $prefix/share/icons/hicolor/${size}x$size/apps/$icon.png ]] \
        || fail "no ${size}x$size icon named $icon"
done
exec_line=$(desktop_key "$desktop" Exec)
[[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line does not run the installed program"

grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $APP_ID.desktop"
grep -q '<release version="1.00"' "$metainfo" || fail "metainfo has no release 1.00"
# Software centres show the licence and who makes the program; without
# them a store may refuse to list it.
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no MIT project_license"
grep -Eq '<developer_name>[^<]+</developer_name>' "$metainfo" || fail "metainfo names no developer"

echo "desktop entry and metainfo valid and consistent"
