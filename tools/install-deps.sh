#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages that building (and, with "test", testing)
# needs, when any is missing. Runs as root, or through sudo.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev)
if [[ "${1:-}" == test ]]; then
    # A real X server, its pointer driven from outside, and window queries.
    packages+=(xvfb xauth xdotool x11-utils)
    # The desktop entry's and AppStream file's validators; the Debian
    # package, built by dpkg-buildpackage with debhelper; the Windows
    # resource script compiled and read back (cross binutils, icoutils).
    packages+=(desktop-file-utils appstream dpkg-dev debhelper binutils-mingw-w64-x86-64 icoutils)
    # The Debian package's checker; the manual page's two checkers.
    packages+=(lintian groff-base mandoc)
    # lint.format holds every C++ file to the root .clang-format.
    packages+=(clang-format)
    # lint.reuse checks that every file states its copyright and licence.
    packages+=(reuse)
    # lint.clazy looks for Qt's own pitfalls that the compiler lets pass.
    packages+=(clazy)
    # sys.no_files watches every file and socket call the program makes.
    packages+=(strace)
    # e2e.atspi reads the game over the accessibility bus, as a screen reader
    # does, on a session bus of its own.
    packages+=(dbus at-spi2-core python3-pyatspi)
    # e2e.orca plays a game by ear: the Orca screen reader, its speech
    # captured as text through a speech-dispatcher module of its own.
    packages+=(orca speech-dispatcher)
    # bench/'s pointer driver sends its motion storm through XTest.
    packages+=(libxtst-dev)
    # e2e.wayland_* run the game natively on Wayland: weston nested in the
    # test's own X server, Qt's Wayland platform plugin.
    packages+=(weston qt6-wayland)
    # e2e.* that need a window manager run openbox on their own server.
    packages+=(openbox)
    # e2e.scale_change changes the desktop's Xft/DPI while a game is on,
    # through an XSETTINGS manager, as a desktop's settings daemon does.
    packages+=(xsettingsd)
    # e2e.dark_theme runs the game under GTK's dark theme; gui.fonts_*
    # measure the captions on a system whose only fonts are DejaVu.
    packages+=(qt6-gtk-platformtheme fonts-dejavu-core)
fi
if [[ "${1:-}" == win32 ]]; then
    # tools/win32.sh: Debian's qt6-base source cross-built with MinGW-w64
    # (POSIX threads) and the host's own Qt tools; then the .exe run under
    # Wine on an X server of its own, and its resources read back.
    packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev ninja-build perl qt6-base-dev-tools)
    packages+=(wine wine64 xvfb xauth xdotool x11-utils icoutils)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Other installs on the same machine may hold apt's lock for a while.
lock=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
