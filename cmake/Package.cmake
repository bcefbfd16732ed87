# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by "cpack -G DEB" (./dev package): both programs,
# the desktop entry, icons, AppStream metainfo, manual pages, README, licence,
# and the Debian copyright and changelog.
set(BALLISTO_MAINTAINER "Ballisto 2 maintainers <maintainers@ballisto2.invalid>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")

set(package_files ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/resources/org.ballisto2.ballisto.metainfo.xml.in
               ${package_files}/org.ballisto2.ballisto.metainfo.xml @ONLY)
install(FILES ${package_files}/org.ballisto2.ballisto.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants its copyright file and a gzipped changelog beside the README.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${package_files}/changelog @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${package_files}/changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9nkf ${package_files}/changelog
  DEPENDS ${package_files}/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${package_files}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ballisto2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ballisto 2 developers")
set(CPACK_PACKAGE_CONTACT "${BALLISTO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ballistics calculator for sport shooters and reloaders")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BALLISTO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary above it and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Ballisto 2 is a bilingual (German and English) desktop calculator for sport
shooters and ammunition reloaders. From the bullet's mass, muzzle velocity
and diameter it shows the muzzle energy, the steel plate a full-metal-jacket
bullet just penetrates and the MIP or IPSC impulse factor.

It computes trajectory tables by the Siacci method or by a point-mass model
with G1 or G7 drag, wind drift and sight corrections, draws them, and keeps
a reloading log and cartridge case data. The command-line tool
ballisto-table prints the trajectory table as a report, TSV, CSV or JSON;
ballisto-load gives the statistics of measured groups and charge ladders.")
include(CPack)
