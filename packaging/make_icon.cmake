# Makes the desktop icons at build time, one per size, as OUT_DIR/crossword-SIZE.png.
#
#   cmake -DMAKE_ICON=... -DOUT_DIR=... -DSIZES=16,24,32 -P make_icon.cmake
#
# One icon of any size from 16 to 1024 pixels, by hand: build/packaging/make_icon icon.png 96
foreach(variable MAKE_ICON OUT_DIR SIZES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_icon.cmake: ${variable} is not set")
  endif()
endforeach()
string(REPLACE "," ";" sizes "${SIZES}")
file(MAKE_DIRECTORY "${OUT_DIR}")

foreach(size IN LISTS sizes)
  execute_process(
    COMMAND "${MAKE_ICON}" "${OUT_DIR}/crossword-${size}.png" "${size}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_icon failed at ${size} pixels (status ${status}): ${errors}")
  endif()
endforeach()
