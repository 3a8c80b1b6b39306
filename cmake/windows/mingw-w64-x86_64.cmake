# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# flavour, which has std::thread and std::mutex). scripts/build-windows prepares
# SKELLVANE_WINDOWS_DIR (default .cache/windows) with what this file points at:
#   mingw-w64-12/include   newer Windows API headers than Debian 12's mingw-w64 10
#   deps/                  static libpng and libjpeg-turbo built with this toolchain
#   wine-prefix/           the Wine prefix the wine-run wrapper uses
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(SKELLVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SKELLVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKELLVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SKELLVANE_MINGW_TRIPLE}-windres)

get_filename_component(skellvane_repo "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
if(NOT SKELLVANE_WINDOWS_DIR)
    if(DEFINED ENV{SKELLVANE_WINDOWS_DIR})
        set(SKELLVANE_WINDOWS_DIR "$ENV{SKELLVANE_WINDOWS_DIR}")
    else()
        set(SKELLVANE_WINDOWS_DIR "${skellvane_repo}/.cache/windows")
    endif()
endif()
set(SKELLVANE_WINDOWS_DIR "${SKELLVANE_WINDOWS_DIR}" CACHE PATH "Folder scripts/build-windows prepares")
# try_compile projects read the toolchain file again; hand the folder on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKELLVANE_WINDOWS_DIR SKELLVANE_WINDOWS_DEPENDENCY_BUILD)

set(CMAKE_FIND_ROOT_PATH /usr/${SKELLVANE_MINGW_TRIPLE} "${SKELLVANE_WINDOWS_DIR}/deps")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built for Windows (JUCE's VST3 manifest helper, the validator, the
# host test) run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run")

# The Windows API headers of mingw-w64 12 come before the compiler's own 10, for
# Direct2D 1.2/1.3, newer DirectWrite and UI Automation declarations; the shim
# adds the few declarations that are missing even there.
set(skellvane_include_dirs
    "${CMAKE_CURRENT_LIST_DIR}/include"
    "${SKELLVANE_WINDOWS_DIR}/mingw-w64-12/include"
    "${SKELLVANE_WINDOWS_DIR}/deps/include")
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${skellvane_include_dirs})
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${skellvane_include_dirs})

# The Windows 10 (2004) API declarations. JUCE looks most newer functions up at
# run time, but a few (GetDpiForWindow, GetSystemMetricsForDpi) are imported
# directly, so the module needs Windows 10 version 1607 or later.
# -ffp-contract=off: no fused multiply-add, whatever -march a builder adds, so
# the float arithmetic is the same as in the Linux build.
set(skellvane_common_flags "-DJUCE_ALLOW_MINGW=1 -DNTDDI_VERSION=0x0A00000B -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -ffp-contract=off")
set(CMAKE_C_FLAGS_INIT "${skellvane_common_flags}")
set(CMAKE_CXX_FLAGS_INIT "${skellvane_common_flags} -include \"${CMAKE_CURRENT_LIST_DIR}/include/skellvane_mingw_compat.h\"")

# Everything is linked statically (no MinGW runtime DLLs to ship next to the
# module). JUCE names its system libraries only for MSVC, so they are listed here.
set(skellvane_static_flags "-static -static-libgcc -static-libstdc++ -L\"${SKELLVANE_WINDOWS_DIR}/deps/lib\"")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${skellvane_static_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${skellvane_static_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${skellvane_static_flags}")
# SKELLVANE_WINDOWS_DEPENDENCY_BUILD is set while libpng and libjpeg-turbo
# themselves are built.
set(skellvane_windows_libraries)
if(NOT SKELLVANE_WINDOWS_DEPENDENCY_BUILD)
    list(APPEND skellvane_windows_libraries -lpng -ljpeg)
endif()
list(APPEND skellvane_windows_libraries -lz
    -ld2d1 -ld3d11 -ldxgi -ldwrite -ldxguid -ldwmapi -lwindowscodecs -ldcomp -lwinspool
    -lcomctl32 -lcomdlg32 -lgdi32 -limm32 -lshlwapi -lshell32 -lole32 -loleaut32 -luuid
    -lversion -lwinmm -lws2_32 -lwininet -liphlpapi -lcrypt32 -lsetupapi -ldbghelp
    -lrpcrt4 -luser32 -ladvapi32 -lkernel32)
# CMake's Windows-GNU platform file sets the *_INIT lists after this file runs,
# so the variables themselves are set (normal variables hide the cache entries).
string(JOIN " " CMAKE_C_STANDARD_LIBRARIES ${skellvane_windows_libraries})
string(JOIN " " CMAKE_CXX_STANDARD_LIBRARIES ${skellvane_windows_libraries})

# Through ccache when it is installed, here too: this file also builds the Windows
# libraries and the Windows validator, outside the project's own CMakeLists.txt.
include("${CMAKE_CURRENT_LIST_DIR}/../CompilerCache.cmake")
