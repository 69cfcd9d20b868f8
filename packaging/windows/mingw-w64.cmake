# Cross-building pimu.exe for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, for
# std::thread). Everything the program needs is linked in, so pimu.exe runs without any DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PIMU_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIMU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIMU_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PIMU_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PIMU_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib from its static library, not from zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)
set(ZLIB_LIBRARY /usr/${PIMU_MINGW_TRIPLE}/lib/libz.a CACHE FILEPATH "zlib for Windows")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
