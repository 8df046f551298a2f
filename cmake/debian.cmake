# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The Debian package, as tools/package-deb.sh builds it (TARNWICK_DEB): the
# files Debian requires beside the game, the manual page and the changelog
# compressed as Debian ships them, the program stripped of what it does not
# need, and the control fields that cpack cannot guess.
set(tarnwick_deb_dir ${PROJECT_BINARY_DIR}/debian)
set(tarnwick_deb_docdir ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

# gzip -n leaves out the name and time, so the same sources make the same
# package.
function(tarnwick_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tarnwick_deb_dir}
        COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()
tarnwick_gzip(${PROJECT_SOURCE_DIR}/dist/tarnwick.6 ${tarnwick_deb_dir}/tarnwick.6.gz)
# A native package: its one changelog is Debian's, named changelog.gz.
tarnwick_gzip(${PROJECT_SOURCE_DIR}/dist/debian/changelog ${tarnwick_deb_dir}/changelog.gz)
add_custom_target(tarnwick_deb_files ALL
    DEPENDS ${tarnwick_deb_dir}/tarnwick.6.gz ${tarnwick_deb_dir}/changelog.gz)

install(FILES ${tarnwick_deb_dir}/tarnwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright ${tarnwick_deb_dir}/changelog.gz
    DESTINATION ${tarnwick_deb_docdir})
# lintian cannot tell a program built with fortified functions whose every
# call the compiler proved safe from one built without; the override says
# why, and dist.deb checks the flag itself.
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarnwick)

# Debian strips programs of their symbols and of the compiler's notes
# (.comment, .note) too, which cpack's own stripping keeps.
install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all --remove-section=.comment
            --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARNWICK_PROGRAM_DIR}/tarnwick\"
        COMMAND_ERROR_IS_FATAL ANY)
")

# Under the synopsis (CPACK_PACKAGE_DESCRIPTION_SUMMARY), the description
# as Debian wants it: paragraphs of lines no wider than 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A two player game in which both players try to place three letters into a
row before the other.

Two players sit at one computer and take turns with the mouse, dragging an X
or an O onto a board of nine squares; whoever first places three of their
letters in a row, a column or a diagonal wins. Either player may begin, a
clock beside the board shows the time of day, and the Help menu explains the
rules.")
