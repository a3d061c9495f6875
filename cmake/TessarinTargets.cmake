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

# tessarin_test(<name> <folder> [FILES pattern...] [SOURCES source...] [LIBS lib...] [HEAPCHECK]):
# a test program built from the .cpp files of tests/<folder>, run by CTest under Wine.
# With FILES it takes the files of the folder whose names match the patterns (Dock*.cpp);
# without, every file of the folder no earlier program of that folder took, so a new file
# always lands in the folder's last program. SOURCES adds resources and objects.
# The program runs as three CTest entries: <name>, <name>_japanese under a Japanese locale
# (code page 932), where the multibyte paths of strings, file names and resources are
# really exercised, and, with HEAPCHECK, <name>_heapcheck with Wine's freed-memory heap checks.
# Each entry runs on a virtual display and a Wine prefix of its own (scripts/wine-test),
# so entries run at the same time without sharing a clipboard, focus, registry or controls.
function(tessarin_test name folder)
  cmake_parse_arguments(ARG "HEAPCHECK" "SHARDS" "FILES;SOURCES;LIBS" ${ARGN})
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
  set(data "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(ARG_SHARDS)
    # A long program runs as SHARDS entries, each a share of its tests, so that the entries
    # run side by side and each stays well inside its time limit.
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      set(shard "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
      add_test(NAME ${name}_part${i} COMMAND ${name} --gtest_color=no)
      set_tests_properties(${name}_part${i} PROPERTIES TIMEOUT 600
        ENVIRONMENT "${data};${shard};TESSARIN_TEST_ENTRY=${name}_part${i}")
      add_test(NAME ${name}_japanese_part${i} COMMAND ${name} --gtest_color=no)
      set_tests_properties(${name}_japanese_part${i} PROPERTIES TIMEOUT 600
        ENVIRONMENT "${data};${shard};TESSARIN_TEST_ENTRY=${name}_japanese_part${i};LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600
      ENVIRONMENT "${data};TESSARIN_TEST_ENTRY=${name}")
    add_test(NAME ${name}_japanese COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name}_japanese PROPERTIES TIMEOUT 600
      ENVIRONMENT "${data};TESSARIN_TEST_ENTRY=${name}_japanese;LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
  endif()
  if(ARG_HEAPCHECK)
    add_test(NAME ${name}_heapcheck COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name}_heapcheck PROPERTIES TIMEOUT 900
      ENVIRONMENT "${data};TESSARIN_TEST_ENTRY=${name}_heapcheck;WINEDEBUG=-all,warn+heap")
  endif()
endfunction()

# tessarin_window_manager_tests(<name> <suites>): the test suites of program <name> that
# check what a window manager changes (gtest filter <suites>, e.g. "UnderWindowManager*") run
# as two entries of their own, <name>_window_manager and <name>_window_manager_japanese, on a
# display where openbox manages the windows (scripts/wine-test); the program's other entries
# leave them out.
function(tessarin_window_manager_tests name suites)
  get_property(entries DIRECTORY PROPERTY TESTS)
  foreach(entry ${entries})
    if(entry MATCHES "^${name}(_japanese)?(_part[0-9]+)?$" OR entry STREQUAL "${name}_heapcheck")
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${suites}")
    endif()
  endforeach()
  set(data "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  set(managed "GTEST_FILTER=${suites};TESSARIN_WINDOW_MANAGER=openbox")
  add_test(NAME ${name}_window_manager COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name}_window_manager PROPERTIES TIMEOUT 600
    ENVIRONMENT "${data};${managed};TESSARIN_TEST_ENTRY=${name}_window_manager")
  add_test(NAME ${name}_window_manager_japanese COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name}_window_manager_japanese PROPERTIES TIMEOUT 600
    ENVIRONMENT "${data};${managed};TESSARIN_TEST_ENTRY=${name}_window_manager_japanese;LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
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
