# The site's clean-up: the files the build makes stay, in sub-folders too; any other goes.
#   cmake -D SCRIPT=prune_folder.cmake -D WORK=FOLDER -P prune_folder_test.cmake
cmake_minimum_required(VERSION 3.25)
set(folder ${WORK}/site)
file(REMOVE_RECURSE ${folder})
foreach(name kept.js media/kept.ogg stale.js media/stale.ogg)
  file(WRITE ${folder}/${name} "")
endforeach()
file(WRITE ${WORK}/kept.txt "${folder}/kept.js\n${folder}/media/kept.ogg\n")
execute_process(COMMAND ${CMAKE_COMMAND} -D FOLDER=${folder} -D LIST_FILE=${WORK}/kept.txt
                -P ${SCRIPT} RESULT_VARIABLE failed)
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
if(failed OR NOT left STREQUAL "kept.js;media/kept.ogg")
  message(FATAL_ERROR "left in the folder: ${left} (the script ended with ${failed})")
endif()
