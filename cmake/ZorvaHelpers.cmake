# zorva_add_library(<name> SOURCES ... [LIBS ...])
#   A static library of one subsystem; its headers are included as "<folder>/<file>.h"
#   relative to src/.
function(zorva_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zorva_add_test(<name> [WIDGETS] [TIMEOUT SECONDS] SOURCES ... [LIBS ...])
#   A GoogleTest program whose cases CTest lists one by one (in a cross build,
#   the program as one test). Every test runs
#   without a display and with its own empty home, config and documents folders,
#   so no test reads or writes the developer's real settings. WIDGETS gives the
#   program a QApplication instead of a QCoreApplication. TIMEOUT is each case's
#   limit (120 seconds unless given).
function(zorva_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_WIDGETS)
    set(support zorva_testsupport_widgets)
  else()
    set(support zorva_testsupport)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/qt_printers.h)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(CMAKE_CROSSCOMPILING)
    # Under an emulator (Wine) each start of a program costs about a second:
    # CTest runs each program once, all its cases in one go, leaving out the
    # cases tests/windows_exclusions.cmake lists with their reasons.
    zorva_windows_exclusions(${name} excluded)
    set(filter)
    if(excluded)
      list(JOIN excluded ":" filter)
      set(filter "--gtest_filter=-${filter}")
    endif()
    add_test(NAME ${name} COMMAND ${name} ${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1800)
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# zorva_add_fuzzer(<name> SOURCES ... [LIBS ...])
#   A libFuzzer target (fuzzing build only), built into fuzz/ of the build tree.
#   scripts/fuzz.sh runs every target with its seed corpus, tests/fuzz/corpus/<name>.
function(zorva_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
