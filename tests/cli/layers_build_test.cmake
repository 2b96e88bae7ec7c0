# A deliberate upward include breaks the build:
#
#   cmake -DBUILD_DIR=DIR -DUPWARD=TARGET -DDOWNWARD=TARGET -DHEADER=H -P layers_build_test.cmake
#
# builds the probe DOWNWARD of build tree DIR, which must build, and then the
# probe UPWARD, which must fail because HEADER, of a layer above the probe's,
# cannot be found.
foreach(var BUILD_DIR UPWARD DOWNWARD HEADER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "layers_build_test: ${var} is not given")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${DOWNWARD}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "layers_build_test: ${DOWNWARD}, which includes a layer below its own, does not build:\n${out}${err}")
endif()

# Its source cannot compile, so no object of it is ever left to stand in.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${UPWARD}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "layers_build_test: ${UPWARD}, which includes ${HEADER} of a layer above its own, built")
endif()
string(FIND "${out}${err}" "${HEADER}: No such file or directory" at)
if(at EQUAL -1)
  message(FATAL_ERROR "layers_build_test: ${UPWARD} failed, but not for want of ${HEADER}:\n${out}${err}")
endif()
message(STATUS "layers_build_test: ${DOWNWARD} builds; ${UPWARD} fails: ${HEADER}: No such file or directory")
