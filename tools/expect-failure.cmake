# Runs PROGRAM on ARG; it must exit with status 1 and its output must match every regular
# expression in EXPECT_FILE (one per line).
# cmake -DPROGRAM=<program> -DARG=<argument> -DEXPECT_FILE=<file> -P expect-failure.cmake
execute_process(COMMAND "${PROGRAM}" "${ARG}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${status}")
endif()
file(STRINGS "${EXPECT_FILE}" patterns)
foreach(pattern IN LISTS patterns)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "expected the output to match: ${pattern}")
  endif()
endforeach()
