# Compiles through Debian's ccache when it is installed, in every build of the
# project and in the builds it starts itself (JUCE's juceaide, Steinberg's
# validator, the Windows libraries): the same sources compiled in any clone on the
# machine come out of one cache instead of being compiled again. The cache is
# ccache's own folder (~/.cache/ccache unless the user configured another).
# SKELLVANE_NO_CCACHE=1 in the environment switches it off, at configure time and
# in a build folder configured with it alike (cmake/compiler-cache-launcher).
# A launcher the user chose (CMAKE_<LANG>_COMPILER_LAUNCHER) is left as it is.
include_guard(GLOBAL)

if(NOT "$ENV{SKELLVANE_NO_CCACHE}" STREQUAL "1" AND CMAKE_GENERATOR MATCHES "Makefiles|Ninja")
    find_program(SKELLVANE_CCACHE_PROGRAM ccache)
    mark_as_advanced(SKELLVANE_CCACHE_PROGRAM)
    if(SKELLVANE_CCACHE_PROGRAM)
        foreach(language IN ITEMS C CXX)
            if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
                set(CMAKE_${language}_COMPILER_LAUNCHER "${CMAKE_CURRENT_LIST_DIR}/compiler-cache-launcher")
            endif()
        endforeach()
    endif()
endif()
