# What `cmake --install` puts under the prefix, and the Debian package CPack
# makes of it. The programs go to bin/; their data to share/zorva/ (where the
# installed programs look for it, beside ../share/zorva from bin/): the icon,
# the default pack, the simulated client's scenarios and the message catalogs
# once the build makes them. src/ui and tools/ hold the rules of their own files.

include(GNUInstallDirs)

# The plug-in SDK: the C header and the guide with the two example plug-ins.
install(FILES ${PROJECT_SOURCE_DIR}/sdk/include/zorva_plugin.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zorva)
install(FILES ${PROJECT_SOURCE_DIR}/sdk/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/sdk)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/sdk/examples)

# The desktop entry, the icon in the hicolor sizes and the AppStream metainfo.
install(FILES ${PROJECT_SOURCE_DIR}/dist/zorva.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}/zorva.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/dist/com.tarnbeck.zorva.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Message catalogs, built beside the program as locale/<code>/LC_MESSAGES/*.mo.
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorva/locale OPTIONAL)

# The Debian package: `cpack -G DEB` in the build folder. Its dependencies are
# worked out by dpkg-shlibdeps from the shared libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorva)
set(CPACK_PACKAGE_VENDOR Tarnbeck)
set(CPACK_PACKAGE_CONTACT "Zorva developers <zorva@tarnbeck.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Companion for Camfrog room operators")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorva runs beside the Camfrog client, follows the room live and gives room operators and owners fast tools: moderation commands with reason packs, events with sounds, notifications and scripts, hotkeys, a room log, a messages box and plug-ins. It comes with camfrog-sim, a simulated Camfrog client, and zorva-script, which runs a script outside Zorva.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zorva.tarnbeck.com/)
set(CPACK_STRIP_FILES ON)
include(CPack)
