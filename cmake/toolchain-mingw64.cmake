# Cross-compiles Tessarin for Windows x64 with Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSARIN_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${TESSARIN_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARIN_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TESSARIN_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSARIN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Test programs run under Wine through this wrapper (a virtual display and a Wine prefix of its own).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test)
