# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The Windows build: MinGW-w64 against the static Qt that tools/win32.sh
# builds (cmake/mingw-w64-x86_64.cmake), or any other Qt for Windows.

get_target_property(tarnwick_qt_type Qt6::Core TYPE)
if(tarnwick_qt_type STREQUAL "STATIC_LIBRARY")
    # A static Qt links only the plugins it is told to (app/ and tests/ name
    # theirs), and every executable must run on a bare Windows: without
    # -static on the link line, libstdc++, libgcc and winpthread stay DLLs.
    set(TARNWICK_STATIC_QT ON)
    if(MINGW)
        add_link_options(-static)
    endif()
endif()

# Built on Linux, the test programs run under Wine.
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux"
    AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        bash ${PROJECT_SOURCE_DIR}/tests/win32/emulator.sh ${PROJECT_BINARY_DIR}/wine)
endif()

# The same sources make the same .exe wherever and whenever they are built:
# no source path in it (__FILE__) and no link time in its header. (rcc's
# times come from SOURCE_DATE_EPOCH, which tools/win32.sh sets.)
if(MINGW)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
