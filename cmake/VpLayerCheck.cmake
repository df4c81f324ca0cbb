# The libraries below the windows must link neither Qt Widgets nor Qt PrintSupport, not even
# through another library: a program that only prints a report then needs Core and Gui alone.
# Checked at configure time over every library of src/, walking what each links transitively.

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

# What a target links, directly: its own link libraries and the interface it passes on, with
# the generator expressions the tree uses unwrapped.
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
    string(REGEX REPLACE "^\\$<(BUILD_INTERFACE|LINK_ONLY):(.*)>$" "\\2" link "${link}")
    if(link MATCHES "^\\$<" OR link STREQUAL "")
      continue()
    endif()
    list(APPEND result ${link})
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

# Names programs (benchmarks, tools) that must not reach Widgets or PrintSupport either; the
# check below covers them with the libraries. Names of targets not built are left out.
function(vp_forbid_window_links)
  set_property(GLOBAL APPEND PROPERTY VP_NO_WINDOW_PROGRAMS ${ARGN})
endfunction()

# Fails the configuration when a library of src/ outside the window folders, or a program named
# with vp_forbid_window_links, links Widgets or PrintSupport; names each and the chain of
# libraries that brings them in.
function(vp_check_window_links)
  _vp_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(faults)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${dir})
    if(folder MATCHES "^\\.\\.")
      continue()
    endif()
    _vp_is_window_folder("${folder}" window)
    if(window)
      continue()
    endif()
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
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Libraries below the windows (or programs over them) link Qt Widgets or PrintSupport:\n${text}\n"
                        "Move what needs them into a window library (ui/, app/, platform/widgets, "
                        "platform/report/view, foundation/forms, preview, admin or login).")
  endif()
endfunction()
