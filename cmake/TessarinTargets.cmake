# Helpers that keep each folder's CMakeLists.txt to one line: a folder's sources are
# gathered by glob so that new files need no edit of a shared list.

# tessarin_library(<name> [DEPENDS lib...]): a static library of every .cpp in the
# current folder (an interface library while the folder has no sources yet).
function(tessarin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${TESSARIN_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${TESSARIN_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# tessarin_test(<name> <folder> [LIBS lib...]): one test program per subsystem folder,
# built from every .cpp in tests/<folder>, run by CTest under Wine.
function(tessarin_test name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE tessarin_test_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  # The same program again under a Japanese locale (code page 932), where the
  # multibyte paths of strings, file names and resources are really exercised.
  add_test(NAME ${name}_japanese COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name}_japanese PROPERTIES TIMEOUT 600
    ENVIRONMENT "TESSARIN_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data;LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
  # Every program shares one desktop: the clipboard, the focus, the registry and the
  # registered controls. Running them one at a time keeps them from disturbing each other.
  set_tests_properties(${name} ${name}_japanese PROPERTIES RESOURCE_LOCK desktop)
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
