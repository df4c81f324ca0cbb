# Configures a project of three libraries through the layer check (CHECK): rules below the
# windows, totals over rules, and rules/ui, a window library that may use Widgets. The Qt
# include folders are the real ones (WIDGETS_DIRS, PRINT_DIRS); the Qt targets are stand-ins,
# so the project needs no compiler.
cmake_minimum_required(VERSION 3.25)

# Configures the project in WORK/name, with rules_extra added to the rules' CMakeLists.txt and
# rules_include to Rules.h; fails unless the configuration succeeds (expected empty) or fails
# with output matching expected.
function(configure_fixture name rules_extra rules_include expected)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  string(REPLACE "|" ";" widgets "${WIDGETS_DIRS}")
  string(REPLACE "|" ";" print "${PRINT_DIRS}")
  file(WRITE ${dir}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(LayerFixture LANGUAGES NONE)
include(${CHECK})
set(Qt6Widgets_INCLUDE_DIRS \"${widgets}\")
set(Qt6PrintSupport_INCLUDE_DIRS \"${print}\")
add_library(Qt6::Widgets INTERFACE IMPORTED)
add_library(Qt6::PrintSupport INTERFACE IMPORTED)
add_subdirectory(src/rules)
add_subdirectory(src/totals)
add_subdirectory(src/rules/ui)
vp_check_window_links()
")
  file(WRITE ${dir}/src/rules/CMakeLists.txt "add_library(rules INTERFACE)\n${rules_extra}\n")
  # QAction is Gui's since Qt 6, though Widgets keeps a header of that name.
  file(WRITE ${dir}/src/rules/Rules.h "#pragma once\n#include <QString>\n#include <QAction>\n${rules_include}\n")
  file(WRITE ${dir}/src/totals/CMakeLists.txt "add_library(totals INTERFACE)\ntarget_link_libraries(totals INTERFACE rules)\n")
  file(WRITE ${dir}/src/rules/ui/CMakeLists.txt
       "add_library(rules_ui INTERFACE)\ntarget_link_libraries(rules_ui INTERFACE rules Qt6::Widgets Qt6::PrintSupport)\n")
  file(WRITE ${dir}/src/rules/ui/Window.h "#pragma once\n#include <QtWidgets/QDialog>\n#include <QPrinter>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${dir}/build
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "")
    if(failed)
      message(FATAL_ERROR "${name}: the check stopped a clean project:\n${out}")
    endif()
  elseif(NOT failed OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "${name}: expected a failure matching '${expected}', got:\n${out}")
  endif()
endfunction()

configure_fixture(clean "" "" "")
configure_fixture(include "" "#include <QtWidgets/QMessageBox>"
                  "src/rules/Rules.h:4: #include <QtWidgets/QMessageBox>")
configure_fixture(bare_include "" "#include <QPrinter>" "src/rules/Rules.h:4: #include <QPrinter>")
configure_fixture(link "target_link_libraries(rules INTERFACE $<$<BOOL:1>:Qt6::Widgets>)" ""
                  "totals \\(src/totals\\): totals -> rules -> Qt6::Widgets")
