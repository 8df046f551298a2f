# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Read by cpack for each generator it runs. A Debian package made from an
# ordinary build would put the game in /usr/bin, unhardened and without its
# copyright file; tools/package-deb.sh makes the real one.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_TARNWICK_DEB)
    message(FATAL_ERROR "Make the Debian package with tools/package-deb.sh, not from this build.")
endif()
