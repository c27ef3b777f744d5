# Fuzz targets. Each reader of outside bytes has a folder fuzz/NAME with a libFuzzer entry
# (LLVMFuzzerTestOneInput) in its sources, the writer of its seeds (KnFuzzSeeds, see
# fuzz/fuzzhooks.h; a target may have none yet) and a folder regressions/ of inputs that once
# crashed or hung.
# kn_fuzz_target always builds test_fuzz_NAME, which runs every regression file and every seed
# through that entry under CTest (label fuzz.NAME), and writes the seeds at build time into
# build/fuzz-seeds/NAME. With KN_FUZZ on (configure with -DCMAKE_CXX_COMPILER=clang++) it also
# builds the fuzzer itself, fuzz_NAME, and the target fuzz_all builds every fuzzer and its seeds:
#   build/fuzz/bin/fuzz_NAME -max_total_time=600 CORPUS_DIR build/fuzz/fuzz-seeds/NAME \
#     fuzz/NAME/regressions
# scripts/fuzz.sh runs them all for a while.
option(KN_FUZZ "Build the libFuzzer programs of fuzz/ (needs clang++)" OFF)
if(KN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KN_FUZZ needs clang++: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for everything the entries reach, not only for the entries themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(fuzz_all)
endif()
set(KN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR}/../fuzz)

# kn_fuzz_target(NAME SOURCE... [SEEDS SOURCE...] LIBS LIB... [INCLUDES DIR...]), called in
# fuzz/NAME/CMakeLists.txt: the entry's sources, the seed writer's, what both link and the
# folders they include from besides fuzz/.
function(kn_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEEDS;LIBS;INCLUDES")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  add_executable(test_fuzz_${name} ${sources} ${arg_SEEDS} ${KN_FUZZ_DIR}/regressions_test.cpp)
  target_link_libraries(test_fuzz_${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(test_fuzz_${name} PRIVATE ${KN_FUZZ_DIR} ${arg_INCLUDES})
  target_compile_definitions(test_fuzz_${name}
    PRIVATE KN_FUZZ_REGRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/regressions")
  gtest_discover_tests(test_fuzz_${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES LABELS fuzz.${name}
    DISCOVERY_TIMEOUT 60)

  if(arg_SEEDS)
    add_executable(fuzz_seeds_${name} ${arg_SEEDS} ${KN_FUZZ_DIR}/seeds_main.cpp)
    target_link_libraries(fuzz_seeds_${name} PRIVATE ${arg_LIBS})
    target_include_directories(fuzz_seeds_${name} PRIVATE ${KN_FUZZ_DIR} ${arg_INCLUDES})
    set(seeds ${CMAKE_BINARY_DIR}/fuzz-seeds/${name})
    add_custom_command(OUTPUT ${seeds}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
      COMMAND fuzz_seeds_${name} ${seeds}
      COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
      DEPENDS fuzz_seeds_${name}
      COMMENT "Writing the seeds of fuzz_${name}"
      VERBATIM)
    add_custom_target(fuzz_seeds_${name}_files ALL DEPENDS ${seeds}.stamp)
  endif()

  if(KN_FUZZ)
    add_executable(fuzz_${name} ${sources})
    target_link_libraries(fuzz_${name} PRIVATE ${arg_LIBS})
    target_include_directories(fuzz_${name} PRIVATE ${KN_FUZZ_DIR} ${arg_INCLUDES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_all fuzz_${name})
    if(arg_SEEDS)
      add_dependencies(fuzz_all fuzz_seeds_${name}_files)
    endif()
  endif()
endfunction()
