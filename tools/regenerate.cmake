# Runs a generator into a fresh OUT_DIR and checks what it wrote: every file of FILES (names
# joined by "|") or of the list FILE_LIST (one a line, "#" lines skipped) must exist, and, with
# RES_DIR, equal the committed file there byte for byte. glomper_regenerate_test in this
# folder's CMakeLists.txt makes the test.
#   cmake -DGENERATOR=... [-DARGS=a|b] -DOUT_DIR=... (-DFILES=...|-DFILE_LIST=...) [-DRES_DIR=...]
#         -P regenerate.cmake
# ARGS are the generator's arguments, "|" between them, with @OUT_DIR@ for the fresh folder;
# without ARGS the folder is the one argument.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ARGS)
  set(ARGS "@OUT_DIR@")
endif()
string(REPLACE "|" ";" arguments "${ARGS}")
string(REPLACE "@OUT_DIR@" "${OUT_DIR}" run_arguments "${arguments}")
if(DEFINED FILE_LIST)
  file(STRINGS "${FILE_LIST}" names REGEX "^[^#]")
else()
  string(REPLACE "|" ";" names "${FILES}")
endif()
get_filename_component(program "${GENERATOR}" NAME_WE)

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" ${run_arguments} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${program} failed: ${status}")
endif()

string(REPLACE "@OUT_DIR@" "${RES_DIR}" fix_arguments "${arguments}")
list(JOIN fix_arguments " " fix)
foreach(name IN LISTS names)
  if(NOT EXISTS "${OUT_DIR}/${name}")
    message(SEND_ERROR "${program} did not write ${name}")
  elseif(DEFINED RES_DIR)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}"
                            "${RES_DIR}/${name}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(SEND_ERROR "${RES_DIR}/${name} differs from what ${program} writes; "
                         "regenerate it with: ${program} ${fix}")
    endif()
  endif()
endforeach()
