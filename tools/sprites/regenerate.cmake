# Runs make-sprites into a fresh OUT_DIR. With RES_DIR, compares what it wrote byte for byte
# with the committed files there; with PREVIEW, writes the previews and checks they exist.
#   cmake -DGENERATOR=... -DOUT_DIR=... [-DRES_DIR=...] [-DPREVIEW=ON] -P regenerate.cmake

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")

if(PREVIEW)
  set(arguments --preview "${OUT_DIR}")
  set(outputs sheet.png icon.png)
else()
  set(arguments "${OUT_DIR}")
  set(outputs sprites.bmp glomper.ico glomper-192.png glomper-512.png glomper-maskable.png)
endif()

execute_process(COMMAND "${GENERATOR}" ${arguments} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-sprites failed: ${status}")
endif()

foreach(name IN LISTS outputs)
  if(NOT EXISTS "${OUT_DIR}/${name}")
    message(FATAL_ERROR "make-sprites did not write ${name}")
  endif()
  if(DEFINED RES_DIR)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${RES_DIR}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "${RES_DIR}/${name} differs from what make-sprites draws; "
                          "regenerate it with: make-sprites ${RES_DIR}")
    endif()
  endif()
endforeach()
