# cmake -DBUNDLE=... -DOUTPUT_DIR=... -DOBJCOPY=... -DOBJDUMP=... -P SplitWindowsDebugInfo.cmake
#
# Prepares the cross-built Windows bundle for the Windows archives:
#   OUTPUT_DIR/bundle/Skellvane.vst3         the bundle as built, its module stripped of
#                                            debug info and symbols
#   OUTPUT_DIR/debug-symbols/Skellvane.vst3/Contents/x86_64-win/Skellvane.vst3.debug
#                                            the module's debug info
# The stripped module names its debug file with a checksum (.gnu_debuglink), so a
# debugger that finds Skellvane.vst3.debug next to the module uses it, and only if it
# belongs to that very module. Both keep the module's link time stamp (objcopy would
# write the current time into the PE header), which crash reports identify the module
# by, so that packaging the same build twice gives the same module. OBJCOPY and OBJDUMP
# are the MinGW-w64 binutils. Without a bundle, OUTPUT_DIR is just cleared: there is no
# Windows archive to make.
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

set(module "${OUTPUT_DIR}/bundle/${module_path}")
set(debug_file "${OUTPUT_DIR}/debug-symbols/${module_path}.debug")
file(COPY "${BUNDLE}" DESTINATION "${OUTPUT_DIR}/bundle")
get_filename_component(debug_folder "${debug_file}" DIRECTORY)
file(MAKE_DIRECTORY "${debug_folder}")

execute_process(COMMAND "${OBJCOPY}" --preserve-dates --only-keep-debug "${module}" "${debug_file}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not keep the debug info of ${module}")
endif()
execute_process(COMMAND "${OBJDUMP}" --section-headers "${debug_file}" OUTPUT_VARIABLE sections ERROR_QUIET)
if(NOT sections MATCHES "\\.debug_info")
    message(FATAL_ERROR "${BUNDLE} carries no debug info: build it with -g")
endif()

# The debug link is added once the module is stripped, naming the file beside it.
execute_process(COMMAND "${OBJCOPY}" --preserve-dates --strip-all "${module}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not strip ${module}")
endif()
execute_process(COMMAND "${OBJCOPY}" --preserve-dates "--add-gnu-debuglink=${debug_file}" "${module}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not link ${module} to its debug info")
endif()
message(STATUS "Windows Skellvane.vst3: stripped in ${OUTPUT_DIR}/bundle, debug info in ${debug_file}")
