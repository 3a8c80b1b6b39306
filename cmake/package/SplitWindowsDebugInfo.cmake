# cmake -DBUNDLE=... -DRENDERER=... -DOUTPUT_DIR=... -DOBJCOPY=... -DOBJDUMP=... -P SplitWindowsDebugInfo.cmake
#
# Prepares the cross-built Windows bundle and renderer for the Windows archives:
#   OUTPUT_DIR/bundle/Skellvane.vst3         the bundle as built, its module stripped of
#                                            debug info and symbols
#   OUTPUT_DIR/renderer/skellvane-render.exe the renderer, stripped the same way
#   OUTPUT_DIR/debug-symbols/Skellvane.vst3/Contents/x86_64-win/Skellvane.vst3.debug
#   OUTPUT_DIR/debug-symbols/skellvane-render.exe.debug
#                                            their debug info
# Each stripped binary names its debug file with a checksum (.gnu_debuglink), so a
# debugger that finds the .debug file next to it uses it, and only if it belongs to
# that very binary. Both keep their link time stamp (objcopy would write the current
# time into the PE header), which crash reports identify them by, so that packaging
# the same build twice gives the same binaries. OBJCOPY and OBJDUMP are the MinGW-w64
# binutils. Without a bundle, OUTPUT_DIR is just cleared: there is no Windows archive
# to make. The renderer is optional (RENDERER empty or missing).
file(REMOVE_RECURSE "${OUTPUT_DIR}")
if(NOT IS_DIRECTORY "${BUNDLE}")
    return()
endif()
set(module_path "Skellvane.vst3/Contents/x86_64-win/Skellvane.vst3")
get_filename_component(bundle_parent "${BUNDLE}" DIRECTORY)
if(NOT EXISTS "${bundle_parent}/${module_path}")
    message(FATAL_ERROR "${BUNDLE} holds no Contents/x86_64-win/Skellvane.vst3")
endif()
foreach(tool OBJCOPY OBJDUMP)
    if(NOT ${tool})
        message(FATAL_ERROR "no MinGW-w64 ${tool} to strip the Windows module with (scripts/bootstrap --windows installs it)")
    endif()
endforeach()

# Keeps the debug info of BINARY in DEBUG_FILE, strips BINARY and links it to it.
function(split_debug_info binary debug_file)
    get_filename_component(debug_folder "${debug_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${debug_folder}")
    execute_process(COMMAND "${OBJCOPY}" --preserve-dates --only-keep-debug "${binary}" "${debug_file}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not keep the debug info of ${binary}")
    endif()
    execute_process(COMMAND "${OBJDUMP}" --section-headers "${debug_file}" OUTPUT_VARIABLE sections ERROR_QUIET)
    if(NOT sections MATCHES "\\.debug_info")
        message(FATAL_ERROR "${binary} carries no debug info: build it with -g")
    endif()
    # The debug link is added once the binary is stripped, naming the file beside it.
    execute_process(COMMAND "${OBJCOPY}" --preserve-dates --strip-all "${binary}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not strip ${binary}")
    endif()
    execute_process(COMMAND "${OBJCOPY}" --preserve-dates "--add-gnu-debuglink=${debug_file}" "${binary}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not link ${binary} to its debug info")
    endif()
endfunction()

set(module "${OUTPUT_DIR}/bundle/${module_path}")
file(COPY "${BUNDLE}" DESTINATION "${OUTPUT_DIR}/bundle")
split_debug_info("${module}" "${OUTPUT_DIR}/debug-symbols/${module_path}.debug")
message(STATUS "Windows Skellvane.vst3: stripped in ${OUTPUT_DIR}/bundle, debug info in ${OUTPUT_DIR}/debug-symbols")

if(RENDERER AND EXISTS "${RENDERER}")
    file(COPY "${RENDERER}" DESTINATION "${OUTPUT_DIR}/renderer")
    get_filename_component(renderer_name "${RENDERER}" NAME)
    split_debug_info("${OUTPUT_DIR}/renderer/${renderer_name}" "${OUTPUT_DIR}/debug-symbols/${renderer_name}.debug")
    message(STATUS "Windows ${renderer_name}: stripped in ${OUTPUT_DIR}/renderer")
endif()
