# Fuzz targets. Each reader of outside bytes has a folder fuzz/NAME with a libFuzzer entry
# (LLVMFuzzerTestOneInput) in its sources and a folder regressions/ of inputs that once
# crashed or hung. kn_fuzz_target always builds test_fuzz_NAME, which runs every regression
# file through that entry under CTest (label fuzz.NAME); with KN_FUZZ on (configure with
# -DCMAKE_CXX_COMPILER=clang++) it also builds the fuzzer itself, fuzz_NAME:
#   build/fuzz/bin/fuzz_NAME -max_total_time=600 CORPUS_DIR fuzz/NAME/regressions
option(KN_FUZZ "Build the libFuzzer programs of fuzz/ (needs clang++)" OFF)
if(KN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KN_FUZZ needs clang++: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for everything the entries reach, not only for the entries themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
set(KN_FUZZ_DRIVER ${CMAKE_CURRENT_LIST_DIR}/../fuzz/regressions_test.cpp)

# kn_fuzz_target(NAME SOURCE... LIBS LIB... [INCLUDES DIR...]), called in
# fuzz/NAME/CMakeLists.txt.
function(kn_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  add_executable(test_fuzz_${name} ${sources} ${KN_FUZZ_DRIVER})
  target_link_libraries(test_fuzz_${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(test_fuzz_${name} PRIVATE ${arg_INCLUDES})
  target_compile_definitions(test_fuzz_${name}
    PRIVATE KN_FUZZ_REGRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/regressions")
  gtest_discover_tests(test_fuzz_${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES LABELS fuzz.${name}
    DISCOVERY_TIMEOUT 60)
  if(KN_FUZZ)
    add_executable(fuzz_${name} ${sources})
    target_link_libraries(fuzz_${name} PRIVATE ${arg_LIBS})
    target_include_directories(fuzz_${name} PRIVATE ${arg_INCLUDES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
