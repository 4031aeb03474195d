# Installs the built game into a scratch prefix, moves the prefix, and plays a few headless frames
# from an unrelated working folder: the installed copy must find its own files, with no help from
# the source or build trees.
#   cmake -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch folder> -P installed_game_test.cmake
foreach(var BUILD_DIR WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

# The install holds every file the build gives its programs, fonts included.
file(GLOB_RECURSE built RELATIVE ${BUILD_DIR}/assets ${BUILD_DIR}/assets/*)
file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/prefix/share/velmora/assets ${WORK_DIR}/prefix/share/velmora/assets/*)
list(SORT built)
list(SORT installed)
if(NOT built OR NOT built STREQUAL installed)
  message(FATAL_ERROR "Installed assets differ from the build's.\nbuilt: ${built}\ninstalled: ${installed}")
endif()

file(RENAME ${WORK_DIR}/prefix ${WORK_DIR}/moved)
set(frames 30)
execute_process(COMMAND ${WORK_DIR}/moved/bin/velmora --headless --frames ${frames} --data-dir ${WORK_DIR}/data
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The installed game failed (${result}):\n${output}")
endif()
foreach(complaint "Missing asset" "No assets folder")
  string(FIND "${output}" "${complaint}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The installed game did not find its files:\n${output}")
  endif()
endforeach()
string(FIND "${output}" "Stopped after ${frames} frames." at)
if(at EQUAL -1)
  message(FATAL_ERROR "The installed game did not play its frames:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
