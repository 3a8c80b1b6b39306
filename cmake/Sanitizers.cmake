# Extras of the sanitizer build (the asan preset). The compile and link flags
# themselves come from the preset's CMAKE_<LANG>_FLAGS and *_LINKER_FLAGS, so
# every target gets them: JUCE's modules, the product code, the VST3 module, the
# test programs and the VST3 test host alike.

string(FIND "${CMAKE_CXX_FLAGS}" "-fsanitize=" skellvane_sanitizer_flag_at)
if(skellvane_sanitizer_flag_at LESS 0)
    set(SKELLVANE_SANITIZED_BUILD OFF)
else()
    set(SKELLVANE_SANITIZED_BUILD ON)
endif()

# clang links its sanitizer runtimes into executables only. A shared module keeps
# its references to them and gets them from the program that loads it: the test
# host, JUCE's moduleinfo helper (both built with the same flags) or a program
# into which the runtime is preloaded. JUCE links every plug-in module with
# --no-undefined, which refuses such references; "-z undefs", given after it on
# the link line, allows them again for this module only.
function(skellvane_let_host_provide_sanitizer_runtime target)
    if(SKELLVANE_SANITIZED_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_link_options(${target} PRIVATE "LINKER:-z,undefs")
    endif()
endfunction()

# Coverage instrumentation for libFuzzer, without libFuzzer's main: the test
# programs and the plug-in module link the same objects and never call into it.
function(skellvane_add_fuzzer_coverage)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
endfunction()

# The shared AddressSanitizer runtime, for a program that was not built with the
# sanitizers but loads the instrumented module (Steinberg's validator).
set(SKELLVANE_ASAN_SHARED_RUNTIME "")
if(SKELLVANE_SANITIZED_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
                    OUTPUT_VARIABLE skellvane_asan_runtime
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(EXISTS "${skellvane_asan_runtime}")
        set(SKELLVANE_ASAN_SHARED_RUNTIME "${skellvane_asan_runtime}")
    endif()
endif()
