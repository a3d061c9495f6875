# Helpers that keep each folder's CMakeLists.txt to one line: a folder's sources are
# gathered by glob so that new files need no edit of a shared list.

# tessarin_library(<name> [EDITOR] [DEPENDS lib...]): a static library of every .cpp in the
# current folder (an interface library while the folder has no sources yet). An EDITOR
# library stands below the application shell: it links no part of it, and a shell header it
# includes stops its build (app/ShellFloor.h).
function(tessarin_library name)
  cmake_parse_arguments(ARG "EDITOR" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${TESSARIN_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    if(ARG_EDITOR)
      target_compile_definitions(${name} PRIVATE TESSARIN_EDITOR_FLOOR)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${TESSARIN_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# tessarin_test(<name> <folder> [FILES pattern...] [SOURCES source...] [LIBS lib...] [HEAPCHECK]
#               [SHARDS n] [COST seconds]):
# a test program built from the .cpp files of tests/<folder>, run by CTest under Wine.
# With FILES it takes the files of the folder whose names match the patterns (Dock*.cpp);
# without, every file of the folder no earlier program of that folder took, so a new file
# always lands in the folder's last program. SOURCES adds resources and objects.
# The program runs as three CTest entries: <name>, <name>_japanese under a Japanese locale
# (code page 932), where the multibyte paths of strings, file names and resources are
# really exercised, and, with HEAPCHECK, <name>_heapcheck with Wine's freed-memory heap checks.
# Each entry runs on a virtual display and a Wine prefix of its own (scripts/wine-test),
# so entries run at the same time without sharing a clipboard, focus, registry or controls.
# A long program runs as SHARDS entries of each kind (<name>_part0, <name>_japanese_part0,
# <name>_heapcheck_part0...), each a share of its tests, so that the entries run side by side
# and each stays well inside its time limit. COST is about how long one entry runs on a quiet
# machine: CTest starts the longest entries first, so that no long one is left running alone
# at the end (later runs order by the times CTest measured).
function(tessarin_test name folder)
  cmake_parse_arguments(ARG "HEAPCHECK" "SHARDS;COST" "FILES;SOURCES;LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(ARG_FILES)
    set(sources)
    foreach(pattern ${ARG_FILES})
      file(GLOB matched CONFIGURE_DEPENDS ${dir}/${pattern})
      list(APPEND sources ${matched})
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  string(MAKE_C_IDENTIFIER "TESSARIN_TESTS_TAKEN_${folder}" taken_property)
  get_property(taken GLOBAL PROPERTY ${taken_property})
  if(sources AND taken)
    list(REMOVE_ITEM sources ${taken})
  endif()
  if(NOT sources)
    return()
  endif()
  list(REMOVE_DUPLICATES sources)
  set_property(GLOBAL APPEND PROPERTY ${taken_property} ${sources})

  add_executable(${name} ${sources} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tessarin_test_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  tessarin_test_compile_options(${name})
  set(data "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  tessarin_test_entries(${name} ${name} 600 ${ARG_COST} "${ARG_SHARDS}" "${data}")
  tessarin_test_entries(${name} ${name}_japanese 600 ${ARG_COST} "${ARG_SHARDS}"
    "${data};LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
  if(ARG_HEAPCHECK)
    # The heap checks make a program about half as slow again.
    math(EXPR heap_cost "${ARG_COST} * 3 / 2")
    tessarin_test_entries(${name} ${name}_heapcheck 900 ${heap_cost} "${ARG_SHARDS}"
      "${data};WINEDEBUG=-all,warn+heap")
  endif()
endfunction()

# How the sources of a test program compile: with line tables only (a test tells what failed
# through its messages, and the program's own code keeps its full debugging information, which
# takes a third of a test source's compile time), and with GoogleTest, <windows.h> and
# the standard library's most used headers precompiled once for the program, which every test
# source includes and which took half of what was left.
function(tessarin_test_compile_options target)
  target_compile_options(${target} PRIVATE -g1)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <windows.h> <algorithm> <functional> <map>
    <memory> <string> <vector>)
endfunction()

# The CTest entries that run program with environment: one named entry, or with shards
# entry_part0 to entry_part<shards - 1>, each running its share of the program's tests.
function(tessarin_test_entries program entry timeout cost shards environment)
  if(NOT shards)
    add_test(NAME ${entry} COMMAND ${program} --gtest_color=no)
    set_tests_properties(${entry} PROPERTIES TIMEOUT ${timeout} COST ${cost}
      ENVIRONMENT "${environment};TESSARIN_TEST_ENTRY=${entry}")
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    set(part ${entry}_part${i})
    add_test(NAME ${part} COMMAND ${program} --gtest_color=no)
    set_tests_properties(${part} PROPERTIES TIMEOUT ${timeout} COST ${cost}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i};TESSARIN_TEST_ENTRY=${part}")
  endforeach()
endfunction()

# tessarin_window_manager_tests(<name> <suites>): the test suites of program <name> that
# check what a window manager changes (gtest filter <suites>, e.g. "UnderWindowManager*") run
# as two entries of their own, <name>_window_manager and <name>_window_manager_japanese, on a
# display where openbox manages the windows (scripts/wine-test); the program's other entries
# leave them out.
function(tessarin_window_manager_tests name suites)
  get_property(entries DIRECTORY PROPERTY TESTS)
  foreach(entry ${entries})
    if(entry MATCHES "^${name}(_japanese|_heapcheck)?(_part[0-9]+)?$")
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${suites}")
    endif()
  endforeach()
  set(data "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(managed "GTEST_FILTER=${suites};TESSARIN_WINDOW_MANAGER=openbox")
  tessarin_test_entries(${name} ${name}_window_manager 600 0 "" "${data};${managed}")
  tessarin_test_entries(${name} ${name}_window_manager_japanese 600 0 ""
    "${data};${managed};LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
endfunction()

# tessarin_split_debug_info(<target>): after linking, the target's debugging information
# (tens of megabytes the system would read into memory at every start, as it loads every
# section of a program) moves to <build>/debug-info/<file>.debug; the program keeps a debug
# link to it, through which debuggers find it.
function(tessarin_split_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  set(debug_file ${CMAKE_BINARY_DIR}/debug-info/$<TARGET_FILE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debug-info
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug_file}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# The type library compiler and what it reads, shared by every control.
set(GRIDORA_WIDL /usr/bin/widl CACHE FILEPATH "IDL compiler for the type library")
set(GRIDORA_IDL_INCLUDE /usr/include/wine/wine/windows CACHE PATH "Standard IDL files")
set(GRIDORA_STDOLE_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "Folder of stdole2.tlb")

# tessarin_control(<library> <name> [RESOURCES file...]): the in-process control library
# <name>.ocx in the program folder, from <name>.rc and <name>.def of the current folder, the
# static library <library> of the control's code and the type library <name>.tlb compiled
# from <name>.idl (target <library>_typelib). RESOURCES are the files <name>.rc includes
# besides the type library, so that a change to one rebuilds it. A control library carries
# no debugging information: the program loads it into a view (see the function).
function(tessarin_control library name)
  cmake_parse_arguments(ARG "" "" "RESOURCES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${name}.tlb)
  add_custom_command(
    OUTPUT ${tlb}
    COMMAND ${GRIDORA_WIDL} -m64 -I${GRIDORA_IDL_INCLUDE} -L${GRIDORA_STDOLE_DIR} -t
            -o ${tlb} ${dir}/${name}.idl
    DEPENDS ${dir}/${name}.idl
    COMMENT "Building the ${name} type library"
    VERBATIM)
  add_custom_target(${library}_typelib DEPENDS ${tlb})

  add_library(${name} SHARED ${dir}/${name}.rc ${dir}/${name}.def)
  add_dependencies(${name} ${library}_typelib)
  list(TRANSFORM ARG_RESOURCES PREPEND ${dir}/)
  set_source_files_properties(${dir}/${name}.rc PROPERTIES OBJECT_DEPENDS "${tlb};${ARG_RESOURCES}")
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${dir})
  # Whole archive: the exports and the class factories live in the static library.
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${library} -Wl,--no-whole-archive platform)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".ocx" OUTPUT_NAME "${name}"
    RUNTIME_OUTPUT_DIRECTORY ${TESSARIN_PROGRAM_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${TESSARIN_PROGRAM_DIR})
  tessarin_split_debug_info(${name})
endfunction()
