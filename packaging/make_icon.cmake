# Makes the desktop icon at build time: crossword-replay draws the title page in a scratch
# folder of its own (so that no progress file is read or left anywhere), then make_icon cuts
# the lettering out of the picture.
#
#   cmake -DREPLAY=... -DMAKE_ICON=... -DWORK_DIR=... -DICON=... -DSIZE=... -P make_icon.cmake
foreach(variable REPLAY MAKE_ICON WORK_DIR ICON SIZE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_icon.cmake: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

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

execute_process(
  COMMAND "${MAKE_ICON}" "${WORK_DIR}/shots/title.png" "${ICON}" "${SIZE}"
  RESULT_VARIABLE status
  OUTPUT_QUIET
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_icon failed (status ${status}): ${errors}")
endif()
