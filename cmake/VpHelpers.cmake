# Adds each listed folder that has a CMakeLists.txt, so areas join the build as they appear.
function(vp_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
    endif()
  endforeach()
endfunction()

# vp_add_library(name SOURCES ... LIBS ...): one static library per source folder.
function(vp_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC vp_common ${A_LIBS})
  target_link_libraries(${name} PRIVATE $<BUILD_INTERFACE:vp_strict>)
endfunction()

# vp_add_test(name SOURCES ... LIBS ... [GUI]): one test binary per area, registered with CTest.
# GUI tests link the shared main that creates a QApplication on the offscreen platform.
function(vp_add_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE vp_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE vp_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE vp_common vp_test_support ${A_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 900)
endfunction()

# vp_add_screenshots(name SOURCES ... LIBS ...): an area's pictures of windows and reports for a
# person to look at. Built with the tests so they keep compiling, but outside ctest: they want a
# real display and a folder in VP_SCREENSHOT_DIR (CONTRIBUTING.md says how to run them).
function(vp_add_screenshots name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vp_test_main_gui vp_common vp_test_support ${A_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
endfunction()

# vp_add_bench(name SOURCES ... LIBS ...): Google Benchmark programs, outside ctest.
function(vp_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vp_common ${A_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
