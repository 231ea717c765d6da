# What `cmake --install` puts into the program's folder on Windows, which the
# installer (dist/windows/zorva.nsi) packs as it stands: the programs with their
# data files, the message catalogs, the plug-in SDK with the example plug-ins,
# and every library the programs load — Qt with the plug-ins it needs (the
# Windows platform, the Windows styles, image formats, TLS through Schannel),
# the libraries built for Windows beside Qt and the compiler's run-time. The list
# comes from the build, since Qt's deployment tool does not run for a cross build.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The plug-in SDK: the C header, the guide, the examples' sources and the built examples.
install(FILES ${PROJECT_SOURCE_DIR}/sdk/include/zorva_plugin.h DESTINATION sdk/include)
install(FILES ${PROJECT_SOURCE_DIR}/sdk/README.md DESTINATION sdk)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sdk/examples/ DESTINATION sdk/examples)
install(TARGETS echo roomclock LIBRARY DESTINATION sdk/examples/built RUNTIME DESTINATION sdk/examples/built)

# Qt's libraries, and its plug-ins in the folders Qt looks for them in beside the program.
foreach(module Core Gui Widgets Network)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
foreach(plugin_and_folder
    QWindowsIntegrationPlugin:platforms QWindowsVistaStylePlugin:styles QGifPlugin:imageformats
    QICOPlugin:imageformats QJpegPlugin:imageformats QSchannelBackendPlugin:tls)
  string(REPLACE ":" ";" parts ${plugin_and_folder})
  list(GET parts 0 plugin)
  list(GET parts 1 folder)
  if(NOT TARGET Qt6::${plugin})
    message(FATAL_ERROR "The Qt for Windows in use has no ${plugin}; the installer needs it")
  endif()
  install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${folder})
endforeach()

# The compiler's run-time and the DLLs of the libraries built beside Qt
# (cmake/ZorvaWindowsLibraries.cmake).
install(FILES ${ZORVA_WINDOWS_RUNTIME_DLLS} DESTINATION .)
foreach(folder ${ZORVA_WINDOWS_LIBRARY_FOLDERS})
  file(GLOB libraries ${folder}/*.dll)
  install(FILES ${libraries} DESTINATION .)
endforeach()
