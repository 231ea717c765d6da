# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers. The
# posix thread model is the one Qt's threads need.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries, headers and CMake packages come from the MinGW root and the
# folders named in CMAKE_PREFIX_PATH (the Windows libraries built for Zorva);
# programs (moc, rcc, msgfmt) are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# The libraries scripts/windows/build-deps.sh builds sit in its cache folder,
# which is a root too, so that the folders pkg-config names there (-L) and the
# CMake packages there are searched as they are, not under the MinGW root.
if(DEFINED ENV{ZORVA_WINDOWS_DEPS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{ZORVA_WINDOWS_DEPS})
else()
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{HOME}/.cache/zorva/windows-deps)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config finds the Windows libraries only: those of the MinGW root here,
# and those of CMAKE_PREFIX_PATH, which CMake adds itself.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)
