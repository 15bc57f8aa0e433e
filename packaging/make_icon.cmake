# Makes the desktop icons at build time: crossword-replay draws the title page in a scratch
# folder of its own (so that no progress file is read or left anywhere), then make_icon draws
# one icon per size from it, as OUT_DIR/crossword-SIZE.png.
#
#   cmake -DREPLAY=... -DMAKE_ICON=... -DWORK_DIR=... -DOUT_DIR=... -DSIZES=16,24,32 -P make_icon.cmake
#
# One icon of any size from 16 to 1024 pixels, by hand:
#   build/src/crossword-replay --out /tmp/shots shot:title; build/packaging/make_icon /tmp/shots/title.png icon.png 96
foreach(variable REPLAY MAKE_ICON WORK_DIR OUT_DIR SIZES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_icon.cmake: ${variable} is not set")
  endif()
endforeach()
string(REPLACE "," ";" sizes "${SIZES}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}" "${OUT_DIR}")

# The title page is the first screen; the run stops there, waiting for a key, when the tokens
# run out (exit status 3).
execute_process(
  COMMAND "${REPLAY}" --out shots shot:title
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status EQUAL 3 OR NOT EXISTS "${WORK_DIR}/shots/title.png")
  message(FATAL_ERROR "crossword-replay did not draw the title page (status ${status}): ${output}${errors}")
endif()

foreach(size IN LISTS sizes)
  execute_process(
    COMMAND "${MAKE_ICON}" "${WORK_DIR}/shots/title.png" "${OUT_DIR}/crossword-${size}.png" "${size}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_icon failed at ${size} pixels (status ${status}): ${errors}")
  endif()
endforeach()
