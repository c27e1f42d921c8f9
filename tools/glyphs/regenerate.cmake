# Runs make-glyphs into a fresh OUT_DIR and compares what it wrote byte for byte with the
# committed sheet in RES_DIR.
#   cmake -DGENERATOR=... -DFONT=... -DOUT_DIR=... -DRES_DIR=... -P regenerate.cmake

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")

execute_process(COMMAND "${GENERATOR}" "${FONT}" "${OUT_DIR}/glyphs.bin" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-glyphs failed: ${status}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/glyphs.bin"
                        "${RES_DIR}/glyphs.bin" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${RES_DIR}/glyphs.bin differs from what make-glyphs rasterises; "
                      "regenerate it with: make-glyphs ${FONT} ${RES_DIR}/glyphs.bin")
endif()
