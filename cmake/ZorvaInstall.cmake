# What `cmake --install` puts under the prefix, and the Debian package CPack
# makes of it. The programs go to bin/; their data to share/zorva/ (where the
# installed programs look for it, beside ../share/zorva from bin/): the icon,
# the default pack, the simulated client's scenarios and the message catalogs
# once the build makes them. src/ui and tools/ hold the rules of their own files.

if(WIN32)
  include(ZorvaInstallWindows)
  return()
endif()

include(GNUInstallDirs)

# One documentation folder, named like the package. (GNUInstallDirs' DOCDIR
# would take the project's name, share/doc/Zorva.)
set(ZORVA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zorva)

# The plug-in SDK: the C header and the guide with the two example plug-ins.
install(FILES ${PROJECT_SOURCE_DIR}/sdk/include/zorva_plugin.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zorva)
install(FILES ${PROJECT_SOURCE_DIR}/sdk/README.md DESTINATION ${ZORVA_DOC_DIR}/sdk)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/examples/ DESTINATION ${ZORVA_DOC_DIR}/sdk/examples)

# The licence in Debian's machine-readable form, the changelog (Debian's format:
# the package is native, so it is changelog.gz) and the manual pages of the three
# programs. The pages carry the version and the date of the changelog's latest
# entry. The changelog and the pages are compressed with gzip -9n, without name
# or time stamp, so a rebuild makes the same bytes.
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION ${ZORVA_DOC_DIR})
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog changelog_first_line LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/changelog changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelog_first_line MATCHES "^zorva \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog: the latest entry is not for version ${PROJECT_VERSION}: ${changelog_first_line}")
endif()
if(NOT changelog_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "dist/changelog: no date in the latest entry's trailer line: ${changelog_trailer}")
endif()
set(ZORVA_MAN_DATE "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog ${CMAKE_BINARY_DIR}/doc/changelog COPYONLY)
set(zorva_compressed_docs ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog" VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${ZORVA_DOC_DIR})
foreach(program zorva zorva-script camfrog-sim)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/dist/man/${program}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9nkf ${page}
    DEPENDS ${page}
    COMMENT "Compressing the manual page of ${program}" VERBATIM)
  list(APPEND zorva_compressed_docs ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${zorva_compressed_docs})

# The desktop entry, the icon in the hicolor sizes and the AppStream metainfo.
install(FILES ${PROJECT_SOURCE_DIR}/dist/zorva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/zorva.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/dist/com.tarnbeck.zorva.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Message catalogs, built beside the program as locale/<code>/LC_MESSAGES/*.mo.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorva/locale OPTIONAL)

# The installed programs are linked like Debian's hardened builds: Debian's
# compiler already makes them position independent with read-only relocations;
# "bind now" resolves every symbol at start so all of them can be read-only.
foreach(program zorva zorva-script camfrog-sim)
  set_property(TARGET ${program} APPEND PROPERTY LINK_OPTIONS LINKER:-z,now)
endforeach()

# The Debian package: `cpack -G DEB` in the build folder. Its dependencies are
# worked out by dpkg-shlibdeps from the shared libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorva)
set(CPACK_PACKAGE_VENDOR Tarnbeck)
set(CPACK_PACKAGE_CONTACT "Zorva developers <zorva@tarnbeck.com>")
# The synopsis stays under 80 characters without a full stop; the extended
# description is written in lines under 80 characters (CPack indents them and
# turns an empty line into " .").
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion for Camfrog room operators")
set(CPACK_PACKAGE_DESCRIPTION [[
Zorva runs beside the Camfrog video-chat client, follows the room live and
gives room operators and owners fast tools: moderation commands with reason
packs, events with sounds, notifications and scripts, global hotkeys, a room
log, a messages box, geolocation of a user's address and plug-ins.

The package also holds camfrog-sim, a simulated Camfrog client with a demo
room, zorva-script, which runs a script outside Zorva, and the C header and
guide for writing plug-ins.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The offline geolocation reads Debian's country database and flag pictures.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "geoip-database, famfamfam-flag-png")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zorva.tarnbeck.com/)
set(CPACK_STRIP_FILES ON)
include(CPack)
