# Removes every file under FOLDER that LIST_FILE (one path a line) does not name: what an earlier
# build left there and this one no longer makes, so that the folder holds this build alone.
#   cmake -D FOLDER=... -D LIST_FILE=... -P prune_folder.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIST_FILE} kept)
file(GLOB_RECURSE found LIST_DIRECTORIES false ${FOLDER}/*)
foreach(file IN LISTS found)
  if(NOT file IN_LIST kept)
    message(STATUS "Removing ${file}, which the build no longer makes")
    file(REMOVE ${file})
  endif()
endforeach()
