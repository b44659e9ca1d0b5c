# add_wine_test(NAME name SOURCES ... [LIBRARIES ...] [TIMEOUT seconds] [ARGUMENTS ...]
#               [REGISTRY file.reg])
# builds a GoogleTest program and registers it with CTest. When cross-built it
# runs under Wine in a fresh copy of the build's template prefix.
function(add_wine_test)
  cmake_parse_arguments(TEST "" "NAME;TIMEOUT;REGISTRY" "SOURCES;LIBRARIES;ARGUMENTS" ${ARGN})
  if(NOT TEST_TIMEOUT)
    set(TEST_TIMEOUT 120)
  endif()
  add_executable(${TEST_NAME} ${TEST_SOURCES})
  target_link_libraries(${TEST_NAME} PRIVATE ${TEST_LIBRARIES} GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${TEST_NAME}
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR} ${TEST_TIMEOUT}
                     $<TARGET_FILE:${TEST_NAME}> ${TEST_ARGUMENTS})
  else()
    add_test(NAME ${TEST_NAME} COMMAND ${TEST_NAME} ${TEST_ARGUMENTS})
  endif()
  # CTest's own limit is a last resort behind the runner's.
  math(EXPR ctest_limit "${TEST_TIMEOUT} + 60")
  set_tests_properties(${TEST_NAME} PROPERTIES TIMEOUT ${ctest_limit})
  # A .reg file imported into the test's prefix before the program starts.
  if(TEST_REGISTRY)
    set_tests_properties(${TEST_NAME} PROPERTIES ENVIRONMENT WINE_RUN_REGISTRY=${TEST_REGISTRY})
  endif()
endfunction()
