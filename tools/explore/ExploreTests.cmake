# Read by CTest (TEST_INCLUDE_FILES) each time it loads the tests: asks the built explorer which
# levels have a script and adds two tests per level: its explorer run, and the check of its
# ending replays. FI_EXPLORE is the explorer binary. When the
# list cannot be had, a failing test says so instead of the level tests going missing quietly.
if(NOT EXISTS "${FI_EXPLORE}")
  add_test(explore:not-built "${CMAKE_COMMAND}" -E false)
  return()
endif()
execute_process(COMMAND "${FI_EXPLORE}" --list OUTPUT_VARIABLE levels RESULT_VARIABLE listed)
string(REGEX MATCHALL "[0-9]+" levels "${levels}")
if(NOT listed EQUAL 0 OR NOT levels)
  add_test(explore:no-built-level "${CMAKE_COMMAND}" -E false)
  return()
endif()
foreach(level ${levels})
  add_test(explore:level${level} "${FI_EXPLORE}" ${level})
  # A large level takes minutes (level 4: thousands of states); it starts early (COST) so the
  # rest of the suite runs beside it.
  set_tests_properties(explore:level${level} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 2400 COST 1000)
  # Every ending replay the book offers for the level plays to its own ending through the
  # game's replay and leaves the store as it was (docs/ending-replays.md).
  add_test(replay:level${level} "${FI_EXPLORE}" --check-replays "${FI_REPLAY_DIR}" ${level})
  set_tests_properties(replay:level${level} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy" TIMEOUT 600)
endforeach()
