# The libraries below the windows must link neither Qt Widgets nor Qt PrintSupport, not even
# through another library: a program that only prints a report then needs Core and Gui alone.
# Checked at configure time over every library of src/, walking what each links transitively,
# and over every source and header of src/ outside the window folders, for an include of those
# modules: Qt's common include folder lets such a file compile without the link, and a static
# library only fails where a program without Widgets links it. The include scan runs again at
# build time (this file as a script), so an edit after the configuration is caught too.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# Folders of src/ whose libraries are windows and may link Widgets: any ui/ folder, and these.
set(VP_WINDOW_FOLDERS
  app
  platform/widgets
  platform/report/view
  foundation/forms
  foundation/preview
  foundation/admin
  foundation/login
  backup/ui)
set(VP_WINDOW_ONLY_LIBS Qt6::Widgets Qt6::PrintSupport)

# Every target defined in dir and the folders below it.
function(_vp_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _vp_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_vp_is_window_folder folder out)
  set(${out} FALSE PARENT_SCOPE)
  if(folder MATCHES "(^|/)ui(/|$)")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(window IN LISTS VP_WINDOW_FOLDERS)
    if(folder STREQUAL window OR folder MATCHES "^${window}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# What a target links, directly: its own link libraries and the interface it passes on, seen
# through generator expressions.
function(_vp_direct_links target out)
  get_target_property(type ${target} TYPE)
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
  if(passed)
    list(APPEND links ${passed})
  endif()
  set(result)
  foreach(link IN LISTS links)
    if(link MATCHES "\\$<")
      # Whatever the expression may yield counts, whatever its condition: each name in it that
      # is a target or a window-only library.
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${link}")
      foreach(name IN LISTS names)
        if(TARGET ${name} OR name IN_LIST VP_WINDOW_ONLY_LIBS)
          list(APPEND result ${name})
        endif()
      endforeach()
    elseif(NOT link STREQUAL "")
      list(APPEND result ${link})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The path by which target reaches a window-only library ("a -> b -> Qt6::Widgets"), or empty.
# Walks breadth first so the path named is a shortest one.
function(_vp_window_path target out)
  set(queue ${target})
  set(seen ${target})
  set(parent_${target} "")
  while(queue)
    list(POP_FRONT queue current)
    _vp_direct_links(${current} links)
    foreach(link IN LISTS links)
      if(link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      set(parent_${link} ${current})
      set(name ${link})
      if(TARGET ${link})
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(name ${aliased})
        endif()
      endif()
      if(name IN_LIST VP_WINDOW_ONLY_LIBS)
        set(path ${link})
        set(step ${current})
        while(NOT "${step}" STREQUAL "")
          set(path "${step} -> ${path}")
          set(step "${parent_${step}}")
        endwhile()
        set(${out} "${path}" PARENT_SCOPE)
        return()
      endif()
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The include folders of the window-only modules (.../QtWidgets, .../QtPrintSupport), from the
# Qt found: their files are the headers a file below the windows must not include.
function(_vp_window_include_dirs out)
  set(dirs)
  foreach(module Widgets PrintSupport)
    set(found "")
    foreach(dir IN LISTS Qt6${module}_INCLUDE_DIRS)
      if(dir MATCHES "/Qt${module}$" AND IS_DIRECTORY "${dir}")
        set(found ${dir})
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "No Qt${module} folder in Qt6${module}_INCLUDE_DIRS: ${Qt6${module}_INCLUDE_DIRS}")
    endif()
    list(APPEND dirs ${found})
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The sources and headers of root (src/) outside the window folders, and the folders holding
# them.
function(_vp_files_below_windows root files_out folders_out)
  file(GLOB_RECURSE all ${root}/*.h ${root}/*.hpp ${root}/*.cpp ${root}/*.cc ${root}/*.cxx)
  set(files)
  set(folders ${root})
  foreach(file IN LISTS all)
    file(RELATIVE_PATH rel ${root} ${file})
    get_filename_component(folder "${rel}" DIRECTORY)
    if(NOT DEFINED window_${folder})
      _vp_is_window_folder("${folder}" window_${folder})
    endif()
    if(NOT window_${folder})
      list(APPEND files ${file})
      list(APPEND folders ${root}/${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${files_out} ${files} PARENT_SCOPE)
  set(${folders_out} ${folders} PARENT_SCOPE)
endfunction()

# Each include, in files (of root), of a header of window_dirs, as
# "src/ledger/X.cpp:12: #include <QMessageBox>". A header is any file of those folders, named
# bare (<QMessageBox>, <qprinter.h>) or under its folder (<QtWidgets/QMessageBox>); bare names
# another Qt module also has (QAction, QShortcut: Gui's since Qt 6, Widgets only forwards) are
# left to that module.
function(_vp_window_includes root window_dirs files out)
  set(modules)
  foreach(dir IN LISTS window_dirs)
    get_filename_component(module ${dir} NAME)
    list(APPEND modules ${module})
    file(GLOB names RELATIVE ${dir} ${dir}/*)
    foreach(name IN LISTS names)
      set(header_${name} TRUE)
    endforeach()
  endforeach()
  list(GET window_dirs 0 first)
  get_filename_component(qt_include ${first} DIRECTORY)
  file(GLOB others LIST_DIRECTORIES true ${qt_include}/Qt*)
  foreach(other IN LISTS others)
    if(IS_DIRECTORY ${other} AND NOT other IN_LIST window_dirs)
      file(GLOB names RELATIVE ${other} ${other}/*)
      foreach(name IN LISTS names)
        unset(header_${name})
      endforeach()
    endif()
  endforeach()

  get_filename_component(top ${root} DIRECTORY)
  set(faults)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)" match "${line}")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+/" folder "${header}")
      string(REGEX REPLACE "/$" "" folder "${folder}")
      if(DEFINED header_${header} OR (folder AND folder IN_LIST modules))
        # The line number only for a fault: reading every file whole would slow the scan.
        file(READ ${file} text)
        string(FIND "${text}" "${match}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" breaks "${before}")
        string(LENGTH "${breaks}" breaks)
        math(EXPR number "${breaks} + 1")
        file(RELATIVE_PATH rel ${top} ${file})
        string(STRIP "${line}" line)
        list(APPEND faults "  ${rel}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${faults} PARENT_SCOPE)
endfunction()

set(_VP_WINDOW_ADVICE "Move what needs them into a window library (ui/, app/, platform/widgets, "
                       "platform/report/view, foundation/forms, preview, admin or login, backup/ui).")

# Names programs (benchmarks, tools) that must not reach Widgets or PrintSupport either; the
# check below covers them with the libraries. Names of targets not built are left out.
function(vp_forbid_window_links)
  set_property(GLOBAL APPEND PROPERTY VP_NO_WINDOW_PROGRAMS ${ARGN})
endfunction()

# Fails the configuration when a library of src/ outside the window folders, or a program named
# with vp_forbid_window_links, links Widgets or PrintSupport, naming each and the chain of
# libraries that brings them in; and when a file of src/ outside the window folders includes
# one of their headers, naming the file, line and include. The include scan also runs at build
# time, before those libraries compile, whenever one of the files scanned changes.
function(vp_check_window_links)
  set(root ${CMAKE_SOURCE_DIR}/src)
  _vp_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(faults)
  set(lower)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${root} ${dir})
    if(folder MATCHES "^\\.\\.")
      continue()
    endif()
    _vp_is_window_folder("${folder}" window)
    if(window)
      continue()
    endif()
    list(APPEND lower ${target})
    _vp_window_path(${target} path)
    if(path)
      list(APPEND faults "  ${target} (src/${folder}): ${path}")
    endif()
  endforeach()
  get_property(programs GLOBAL PROPERTY VP_NO_WINDOW_PROGRAMS)
  foreach(program IN LISTS programs)
    if(TARGET ${program})
      _vp_window_path(${program} path)
      if(path)
        list(APPEND faults "  ${program} (program): ${path}")
      endif()
    endif()
  endforeach()

  _vp_window_include_dirs(window_dirs)
  _vp_files_below_windows(${root} files folders)
  _vp_window_includes(${root} "${window_dirs}" "${files}" includes)

  set(text)
  if(faults)
    list(JOIN faults "\n" links)
    string(APPEND text "Libraries below the windows (or programs over them) link Qt Widgets or PrintSupport:\n${links}\n")
  endif()
  if(includes)
    list(JOIN includes "\n" lines)
    string(APPEND text "Files below the windows include Qt Widgets or PrintSupport headers:\n${lines}\n")
  endif()
  if(text)
    message(FATAL_ERROR "${text}" ${_VP_WINDOW_ADVICE})
  endif()

  # The same scan at build time. Its folders are inputs too, so a header added to one is
  # scanned before the next configuration lists it.
  set(stamp ${CMAKE_BINARY_DIR}/vp_window_includes.stamp)
  string(REPLACE ";" "|" dirs_arg "${window_dirs}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DVP_SCAN_ROOT=${root} -DVP_SCAN_WINDOW_DIRS=${dirs_arg} -DVP_SCAN_STAMP=${stamp}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${files} ${folders} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Checking that no file below the windows includes Qt Widgets or PrintSupport"
    VERBATIM)
  add_custom_target(vp_window_includes ALL DEPENDS ${stamp})
  foreach(target IN LISTS lower)
    add_dependencies(${target} vp_window_includes)
  endforeach()
endfunction()

# Run as a script by the build (see above).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VP_SCAN_ROOT)
  string(REPLACE "|" ";" window_dirs "${VP_SCAN_WINDOW_DIRS}")
  _vp_files_below_windows(${VP_SCAN_ROOT} files folders)
  _vp_window_includes(${VP_SCAN_ROOT} "${window_dirs}" "${files}" includes)
  if(includes)
    list(JOIN includes "\n" lines)
    message(FATAL_ERROR "Files below the windows include Qt Widgets or PrintSupport headers:\n${lines}\n"
                        ${_VP_WINDOW_ADVICE})
  endif()
  file(TOUCH ${VP_SCAN_STAMP})
endif()
