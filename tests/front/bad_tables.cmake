# The generator refuses a broken table with a message that names the fault, and writes nothing:
#   cmake -DSCRIPT=make_front_data.cmake -DRES_DIR=res -DKEYS=virtual_keys.h -DWORK=dir -P this
# Each case is the real res/ with one file replaced by a broken copy.
cmake_minimum_required(VERSION 3.25)

# name | file | how it is broken | what the message must say. A file is broken by a line added at
# its end, or, for the character set, by a line dropped, the last line cut off or two lines
# swapped.
set(cases
  "unknown key|shortcuts.txt|add MUTE F13X -|unknown key F13X"
  "unknown action|shortcuts.txt|add JUMP F3 -|unknown action JUMP"
  "unknown command|shortcuts.txt|add CMD_JUMP F3 -|no command CMD_JUMP"
  "unknown modifier|shortcuts.txt|add MUTE F3 META|unknown modifier META"
  "a column short|shortcuts.txt|add MUTE F3|shortcut line not understood"
  "a key without a label|shortcuts.txt|add MUTE ESCAPE -|no label for the key ESCAPE"
  "a byte missing|windows-1252.txt|drop|out of order"
  "bytes out of order|windows-1252.txt|swap|out of order"
  "a byte too many|windows-1252.txt|add 0x100  U+0100|not understood"
  "the last byte missing|windows-1252.txt|cut|lists 255 bytes, not 256"
)

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 change)
  list(GET fields 3 expected)
  set(res "${WORK}/res")
  file(REMOVE_RECURSE "${res}")
  file(COPY "${RES_DIR}/" DESTINATION "${res}")
  if(change MATCHES "^add (.*)$")
    file(APPEND "${res}/${file}" "${CMAKE_MATCH_1}\n")
  else()
    file(READ "${res}/${file}" content)
    if(change STREQUAL "drop")
      string(REPLACE "0x41  U+0041\n" "" content "${content}")
    elseif(change STREQUAL "cut")
      string(REPLACE "0xFF  U+00FF\n" "" content "${content}")
    else()
      string(REPLACE "0x41  U+0041\n0x42  U+0042\n" "0x42  U+0042\n0x41  U+0041\n" content
             "${content}")
    endif()
    file(WRITE "${res}/${file}" "${content}")
  endif()
  set(output "${WORK}/out.cpp")
  file(REMOVE "${output}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DRES_DIR=${res} -DKEYS=${KEYS} -DFORMAT=shortcuts-cpp
            -DOUTPUT=${output} -P ${SCRIPT}
    RESULT_VARIABLE result ERROR_VARIABLE message OUTPUT_QUIET)
  if(result EQUAL 0 OR NOT message MATCHES "make_front_data: [^\n]*${expected}" OR EXISTS "${output}")
    message(SEND_ERROR "${name}: result ${result}, message: ${message}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} broken tables were not refused")
endif()
