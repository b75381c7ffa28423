# The leak checker's suppressions, linked into every test and fuzz program.
set(BQ_SANITIZER_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_suppressions.cpp)

# bq_add_test(NAME <label> SOURCES ... LIBS ...)
# One GoogleTest executable per code folder, registered with CTest under the
# folder's own label. Tests run headless and each makes its own device folder.
function(bq_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()  # no tests written for this folder yet
  endif()
  set(exe test_${T_NAME})
  add_executable(${exe} ${T_SOURCES} ${BQ_SANITIZER_SUPPRESSIONS})
  target_link_libraries(${exe} PRIVATE ${T_LIBS} bq_test_main)
  include(GoogleTest)
  gtest_discover_tests(${exe}
    DISCOVERY_TIMEOUT 60
    # Test mode must be on before the program's static objects are built
    # (the window system chooses its message-box presenter then), so it comes
    # from the environment as well as from the tests' entry point.
    PROPERTIES LABELS ${T_NAME} ENVIRONMENT BQ_TEST_MODE=1)
endfunction()

# Adds every child folder that has a CMakeLists.txt, in name order, so a new
# test, tool or benchmark folder needs no edit of its parent.
function(bq_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/pictures.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/resources.cmake)
