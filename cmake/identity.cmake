# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The files that show the program's version or description, made from
# project() so that each is typed once: the version header for main.cpp,
# the Windows resource script, the launcher entry, the AppStream file and
# the manual page.

# The application id names the desktop entry, the AppStream file and the
# icon, and is the desktop file name that app/main.cpp gives Qt; it lies
# under example.org, a domain reserved for examples that no one can own.
set(TARNWICK_APP_ID org.example.tarnwick)

# Windows wants the version as four numbers as well: "1.00" is 1, 0, 0, 0.
set(TARNWICK_VERSION_WORDS)
foreach(part MAJOR MINOR PATCH TWEAK)
    set(word "${PROJECT_VERSION_${part}}")
    if(word STREQUAL "")
        set(word 0)
    endif()
    math(EXPR word "${word}")
    list(APPEND TARNWICK_VERSION_WORDS ${word})
endforeach()
list(JOIN TARNWICK_VERSION_WORDS ", " TARNWICK_VERSION_WORDS)

set(TARNWICK_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(cmake/version.h.in ${TARNWICK_GENERATED_DIR}/version.h @ONLY)
configure_file(dist/win32/tarnwick.rc.in ${TARNWICK_GENERATED_DIR}/tarnwick.rc @ONLY)
configure_file(dist/${TARNWICK_APP_ID}.desktop.in ${TARNWICK_GENERATED_DIR}/${TARNWICK_APP_ID}.desktop @ONLY)
configure_file(dist/${TARNWICK_APP_ID}.metainfo.xml.in ${TARNWICK_GENERATED_DIR}/${TARNWICK_APP_ID}.metainfo.xml
    @ONLY)
configure_file(dist/tarnwick.6.in ${TARNWICK_GENERATED_DIR}/tarnwick.6 @ONLY)
