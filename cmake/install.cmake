# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Where `cmake --install` puts the game, and how cpack packages it; the
# Debian package's own layout and files are in debian.cmake.
# The application id names the desktop entry, the AppStream file and the
# icon, and is the desktop file name that app/main.cpp gives Qt; it lies
# under example.org, a domain reserved for examples that no one can own.
set(TARNWICK_APP_ID org.example.tarnwick)
set(TARNWICK_VERSION 1.00)
set(TARNWICK_DESCRIPTION
    "A two player game in which both players try to place three letters into a row before the other.")
set(TARNWICK_HICOLOR_SIZES 16 22 24 32 48 64 128 256)

# tools/package-deb.sh turns this on in a build of its own.
option(TARNWICK_DEB "Build and lay out the game for its Debian package" OFF)
if(TARNWICK_DEB)
    # Debian keeps games apart from other programs.
    set(TARNWICK_PROGRAM_DIR games)
else()
    set(TARNWICK_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

set_target_properties(tarnwick PROPERTIES
    # A windowed program: no console window opens beside it.
    WIN32_EXECUTABLE ON
    MACOSX_BUNDLE ON
    MACOSX_BUNDLE_BUNDLE_NAME Tarnwick
    MACOSX_BUNDLE_GUI_IDENTIFIER ${TARNWICK_APP_ID}
    MACOSX_BUNDLE_BUNDLE_VERSION ${TARNWICK_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${TARNWICK_VERSION})

install(TARGETS tarnwick
    RUNTIME DESTINATION ${TARNWICK_PROGRAM_DIR}
    BUNDLE DESTINATION .)

# The labels' face is built into the program; its licence goes with every
# copy, beside the program's documents.
install(FILES LICENSES/OFL-1.1.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

# Launchers, task bars and software centres find the game through these.
if(UNIX AND NOT APPLE)
    install(FILES dist/${TARNWICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES dist/${TARNWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS TARNWICK_HICOLOR_SIZES)
        install(FILES assets/hicolor/${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNWICK_APP_ID}.png)
    endforeach()
    # The package installs it compressed.
    if(NOT TARNWICK_DEB)
        install(FILES dist/tarnwick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    endif()
endif()

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "The Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "The Tarnwick developers <tarnwick@example.org>")
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "noughts and crosses for two players sharing one mouse")
set(CPACK_PACKAGE_DESCRIPTION "${TARNWICK_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps finds the libraries the executable links; the labels' face
# is built in, so no font package is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Qt's Wayland plugin the game still runs there, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
if(TARNWICK_DEB)
    include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
endif()
# A package from any other build would miss the Debian layout and flags.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake)
set(CPACK_TARNWICK_DEB ${TARNWICK_DEB})

include(CPack)
