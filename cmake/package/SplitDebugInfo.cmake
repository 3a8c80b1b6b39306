# cmake -DOUTPUT_DIR=... -DOBJCOPY=... -DREADELF=... -DBINARIES=a;b -P SplitDebugInfo.cmake
#
# Copies the debug info of each binary to OUTPUT_DIR/.build-id/xx/yyyy.debug, named by
# the binary's GNU build ID, where gdb and other debuggers look for it. The binaries
# themselves are left as they are; the packages strip their own copies.
foreach(binary IN LISTS BINARIES)
    execute_process(COMMAND "${READELF}" --notes "${binary}" OUTPUT_VARIABLE notes ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${binary} has no GNU build ID")
    endif()
    set(debug_file "${OUTPUT_DIR}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
    get_filename_component(debug_folder "${debug_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${debug_folder}")
    execute_process(COMMAND "${OBJCOPY}" --only-keep-debug --compress-debug-sections "${binary}" "${debug_file}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not keep the debug info of ${binary}")
    endif()
    execute_process(COMMAND "${READELF}" --sections "${debug_file}" OUTPUT_VARIABLE sections ERROR_QUIET)
    if(NOT sections MATCHES "\\.debug_info")
        message(FATAL_ERROR "${binary} carries no debug info: build it with -g")
    endif()
    get_filename_component(name "${binary}" NAME)
    message(STATUS "${name}: debug info in ${debug_file}")
endforeach()
