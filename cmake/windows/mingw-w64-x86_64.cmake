# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model, so
# std::thread and friends work). Used for Qt itself (scripts/cross-qt.sh) and for
# Turmlabor (scripts/build-windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TURMLABOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TURMLABOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TURMLABOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TURMLABOR_MINGW_TRIPLE}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TURMLABOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
