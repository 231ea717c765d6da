# The test cases the Windows test programs leave out under Wine, each with the
# reason. zorva_windows_exclusions(<program> <variable>) sets <variable> to the
# GoogleTest patterns of <program>'s excluded cases.
function(zorva_windows_exclusions program variable)
  set(excluded)
  if(program STREQUAL "scripting_tests")
    # These programs print the length of texts holding line breaks; their
    # expected output was made by Free Pascal on Linux, where a line break is one
    # character. On Windows it is two ("\r\n"), in Free Pascal as in the engine
    # (StandardRoutines.StringListFilesRoundTripInTheLocalCodePage checks that).
    list(APPEND excluded
      Programs/FpcProgramTest.PrintsWhatFreePascalPrints/stringlist
      Programs/FpcProgramTest.PrintsWhatFreePascalPrints/language_gaps
      Programs/ClassProgramTest.PrintsWhatFreePascalPrints/streams)
  endif()
  set(${variable} ${excluded} PARENT_SCOPE)
endfunction()
