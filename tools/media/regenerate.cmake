# Regenerates the media into a fresh folder; fails unless every file equals the committed one.
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-media failed: ${result}")
endif()
foreach(name INTRO.MID CHASE.MID pill.wav LargePill.wav gotghost.wav PlayDie.wav newlevel.wav
             gameover.wav)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT_DIR}/${name}" "${RES_DIR}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${name} differs from ${RES_DIR}/${name}; run make-media ${RES_DIR}")
  endif()
endforeach()
