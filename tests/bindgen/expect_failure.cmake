# Runs the binding generator on a package that does not match what the game binds and checks
# that it fails as a build would: exit 1, a message matching EXPECT, and no bindings written.
#   cmake -DTOOL=... -DOUT=... -DEXPECT=regex -DARGS="--packages|DIR|..." -P expect_failure.cmake
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${TOOL}" ${ARGS} --out "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got '${rc}'; messages:\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "the messages do not match '${EXPECT}':\n${err}")
endif()
if(EXISTS "${OUT}")
  message(FATAL_ERROR "a failed run wrote ${OUT}")
endif()
message(STATUS "failed as expected:\n${err}")
