# What `cmake --install` puts beside the program, and the Debian package that
# cpack makes of it (scripts/deb.sh builds and checks it):
#   pelvida_<version>_amd64.deb with /usr/bin/pelvida, the manual page
#   pelvida(1) and, in /usr/share/doc/pelvida, the README, the copyright
#   and the changelog.

set(PELVIDA_MAINTAINER "pelvida maintainers <pelvida@iskola.example>"
    CACHE STRING "The Debian package's maintainer: name <address>")

# Manual pages and changelogs are installed compressed; -n leaves the time
# out, so that the same page always gives the same bytes.
function(pelvida_gzip source output)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_CURRENT_BINARY_DIR}/${output}
    COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
pelvida_gzip(${CMAKE_CURRENT_SOURCE_DIR}/man/pelvida.1 man/pelvida.1)
pelvida_gzip(${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog doc/changelog)
add_custom_target(pelvida_docs ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/pelvida.1.gz
          ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/man ${CMAKE_CURRENT_BINARY_DIR}/doc)

# The changelog's newest entry names the version the package is built as.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^pelvida \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog does not start with version ${PROJECT_VERSION}")
endif()

include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/pelvida.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pelvida)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelvida)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "free teachers and rooms in a school's timetable, at the console")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELVIDA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package's long description; cpack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION
    "pelvida reads a school's weekly timetable from two XML exports of its
timetabling tool and answers the staff's questions in Hungarian: which
teachers are free in a period or a double period, when a set of teachers
are all free at once, which classrooms are free, and what one teacher's
week looks like.")
include(CPack)
