# The Windows programs of a cross build run under Wine: CTest, and the test
# discovery, start them through scripts/windows/wine-run.sh, which is told the
# folders of the libraries they load — Qt's, the compiler's run-time and those
# of the libraries built beside Qt (their pkg-config prefixes' bin/).
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core)
  get_target_property(qt_core Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(folder ${qt_core} DIRECTORY)
set(dll_folders ${folder})
foreach(library ${ZORVA_WINDOWS_RUNTIME_DLLS})
  get_filename_component(folder ${library} DIRECTORY)
  list(APPEND dll_folders ${folder})
endforeach()
list(APPEND dll_folders ${ZORVA_WINDOWS_LIBRARY_FOLDERS})
list(REMOVE_DUPLICATES dll_folders)
list(JOIN dll_folders ":" dll_path)
# One program without arguments (the test discovery of this CMake takes no
# arguments with the emulator): a small script in the build folder.
set(emulator ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${emulator} "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh' '${dll_path}' \"$@\"\n")
file(CHMOD ${emulator} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
     WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})
