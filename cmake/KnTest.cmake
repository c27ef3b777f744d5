# kn_test_dir(LABEL DIR LIB...): builds the test program of DIR/tests from every .cpp in it,
# links it with LIB..., and registers its tests with CTest under LABEL.
function(kn_test_dir label dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "." "_" name "test_${label}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${dir}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()
