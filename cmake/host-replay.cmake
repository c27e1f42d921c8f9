# Run by the Windows build (cmake -P): builds the host build's glomper-replay, which the Windows
# tests compare against, configuring that build tree with the native preset if it has none yet.
#   -D SOURCE_DIR=... -D BUILD_DIR=...
if(NOT EXISTS "${BUILD_DIR}/CMakeCache.txt")
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset native -B "${BUILD_DIR}"
    WORKING_DIRECTORY "${SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target glomper-replay
  COMMAND_ERROR_IS_FATAL ANY)
