# The libraries the Windows programs load besides Qt's, found once for the
# installer's file list (cmake/ZorvaInstallWindows.cmake) and for running the
# programs under Wine (cmake/ZorvaWineEmulator.cmake):
#   ZORVA_WINDOWS_RUNTIME_DLLS      the compiler's run-time DLLs (files)
#   ZORVA_WINDOWS_LIBRARY_FOLDERS   the bin/ folders of the libraries built beside
#                                   Qt (libffi, the country-database readers)
set(ZORVA_WINDOWS_RUNTIME_DLLS)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not know where ${library} is")
  endif()
  list(APPEND ZORVA_WINDOWS_RUNTIME_DLLS ${path})
endforeach()

find_package(PkgConfig REQUIRED)
set(ZORVA_WINDOWS_LIBRARY_FOLDERS)
foreach(package libffi libmaxminddb geoip)
  pkg_get_variable(prefix ${package} prefix)
  if(prefix)
    list(APPEND ZORVA_WINDOWS_LIBRARY_FOLDERS ${prefix}/bin)
  endif()
endforeach()
