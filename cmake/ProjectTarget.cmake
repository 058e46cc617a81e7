# Shared settings for every target built from our own sources. Warnings are errors only when
# RANGE_WARNINGS_AS_ERRORS is on (the presets and CI): a plain build with another compiler or
# optimisation level must not fail on a warning that compiler finds in a library's headers.
function(range_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(RANGE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(RANGE_ASSERTIONS)
    target_compile_definitions(${target} PRIVATE RANGE_ASSERTIONS)
  endif()
  if(RANGE_VALIDATE)
    target_compile_definitions(${target} PRIVATE RANGE_VALIDATE)
  endif()
endfunction()

# A static library made of every .cpp in the calling folder; with SUBFOLDERS, also of every .cpp
# in the folders below it (a library whose files are grouped by concern).
function(range_library target)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "" ${ARGN})
  if(ARG_SUBFOLDERS)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(${glob} headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources} ${headers})
  range_target(${target})
endfunction()
