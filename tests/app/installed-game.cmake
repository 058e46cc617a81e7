# The installed game runs from its own content. `cmake --install` lays it out in a fresh prefix;
# the installed `range` runs offscreen from another folder; then the same game built with a
# compiled-in content folder that does not exist (a copy whose source tree is gone), placed beside
# the installed executable, must run from <prefix>/share/range/content, and must fail with one
# line naming where it looked once that folder is gone too.
# cmake -DBUILD_DIR=<build> -DPREFIX=<dir> -DRELOCATED=<program> -P installed-game.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()
foreach(file bin/range share/range/content/scenes/SceneList.json share/range/content/fonts/DejaVuSans.ttf)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
file(COPY "${RELOCATED}" DESTINATION "${PREFIX}/bin")
get_filename_component(relocated "${RELOCATED}" NAME)
set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")

function(run_game program expected)
  execute_process(COMMAND "${PREFIX}/bin/${program}" --offscreen --frames 30 --screenshot "${elsewhere}/${program}.png"
                          --data "${PREFIX}/data"
                  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${program}: exit status ${status}, expected ${expected}:\n${out}${err}")
  endif()
  set(errors "${err}" PARENT_SCOPE)
endfunction()

run_game(range 0)
run_game(${relocated} 0)
foreach(program range ${relocated})
  if(NOT EXISTS "${elsewhere}/${program}.png")
    message(FATAL_ERROR "${program} wrote no screenshot")
  endif()
endforeach()
message("the installed game ran from ${PREFIX}/share/range/content")

file(REMOVE_RECURSE "${PREFIX}/share/range/content")
run_game(${relocated} 1)
if(NOT errors MATCHES "range: no content folder: none at .*/share/range/content; name one with --content DIR")
  message(FATAL_ERROR "no line naming where the content was looked for:\n${errors}")
endif()
