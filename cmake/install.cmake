# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# Where `cmake --install` puts the game. The Debian package installs the same
# tree with the program in games/ (debian/rules), and debhelper compresses
# and strips what Debian wants compressed and stripped.
set(TARNWICK_HICOLOR_SIZES 16 22 24 32 48 64 128 256)

set_target_properties(tarnwick PROPERTIES
    # A windowed program: no console window opens beside it.
    WIN32_EXECUTABLE ON
    MACOSX_BUNDLE ON
    MACOSX_BUNDLE_BUNDLE_NAME Tarnwick
    MACOSX_BUNDLE_GUI_IDENTIFIER ${TARNWICK_APP_ID}
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})

install(TARGETS tarnwick
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)

# The labels' face is built into the program; its licence goes with every
# copy, beside the program's documents.
install(FILES LICENSES/OFL-1.1.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

# Launchers, task bars and software centres find the game through these.
if(UNIX AND NOT APPLE)
    install(FILES ${TARNWICK_GENERATED_DIR}/${TARNWICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TARNWICK_GENERATED_DIR}/${TARNWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS TARNWICK_HICOLOR_SIZES)
        install(FILES assets/hicolor/${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TARNWICK_APP_ID}.png)
    endforeach()
    install(FILES ${TARNWICK_GENERATED_DIR}/tarnwick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
