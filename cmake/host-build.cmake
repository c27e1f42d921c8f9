# Run by the cross builds (cmake -P): builds one target of the host build, configuring that
# build tree with the native preset if it has none yet. The Windows tests compare against its
# glomper-replay; the browser build's music is played by its render-music.
#   -D SOURCE_DIR=... -D BUILD_DIR=... -D TARGET=...
if(NOT EXISTS "${BUILD_DIR}/CMakeCache.txt")
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset native -B "${BUILD_DIR}"
    WORKING_DIRECTORY "${SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${TARGET}"
  COMMAND_ERROR_IS_FATAL ANY)
