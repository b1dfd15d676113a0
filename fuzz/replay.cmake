# Replays every fuzz target over its committed corpus (fuzz/corpus/<target>) with the test
# build's compiler and sanitizers: deterministic and quick, no libFuzzer needed.
include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
foreach(t IN LISTS CNC_FUZZ_TARGETS)
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${t})
  if(NOT EXISTS ${corpus})
    continue()
  endif()
  add_executable(replay_${t} ${CMAKE_SOURCE_DIR}/fuzz/${t}_fuzz.cpp ${CMAKE_SOURCE_DIR}/fuzz/replay.cpp)
  target_link_libraries(replay_${t} PRIVATE ${CNC_FUZZ_LIBS_${t}})
  add_test(NAME fuzz_${t} COMMAND replay_${t} ${corpus})
endforeach()
