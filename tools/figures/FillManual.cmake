# Writes the user manual from its template, with every @NAME@ filled in:
#
#   cmake -DTEMPLATE=docs/manual.md.in -DOUTPUT=docs/manual.md -DFIGURES=docs/figures/figures.cmake
#         -DCPACK_CONFIG=build/release/CPackConfig.cmake -DSUMMARY=demo-summary.txt
#         -DDEMO_RENDER=docs/figures/demo-render.txt -DRENDER_USAGE=docs/figures/render-usage.txt
#         -P tools/figures/FillManual.cmake
#
# The names come from the figure tool's measurements (FIGURES), the packages' file
# names (CPACK_CONFIG), the demo render's summary (SUMMARY) and the renderer's own
# words (DEMO_RENDER, RENDER_USAGE). A name the template uses and nothing defines
# stops the run.
include("${FIGURES}")
include("${CPACK_CONFIG}")

set(DEB_FILE "${CPACK_DEBIAN_FILE_NAME}")
set(TGZ_TOP "${CPACK_ARCHIVE_PORTABLE_FILE_NAME}")
set(TGZ_FILE "${CPACK_ARCHIVE_PORTABLE_FILE_NAME}.tar.gz")
set(ZIP_FILE "${CPACK_ARCHIVE_WINDOWS_FILE_NAME}.zip")
set(SETUP_FILE "${CPACK_ARCHIVE_WINDOWS_FILE_NAME}-setup.exe")
set(MSI_FILE "${CPACK_ARCHIVE_WINDOWS_FILE_NAME}.msi")
set(DEBUG_FILE "${CPACK_ARCHIVE_DEBUG_FILE_NAME}.tar.gz")
set(WINDOWS_DEBUG_FILE "${CPACK_ARCHIVE_WINDOWS_DEBUG_FILE_NAME}.zip")
set(WINDOWS_MINIMUM "${CPACK_SKELLVANE_WINDOWS_MINIMUM}")

# The summary's figures, each also without its sign as NAME_ABS.
file(STRINGS "${SUMMARY}" summary)
foreach(entry "DEMO_INPUT_PEAK=input peak" "DEMO_OUTPUT_PEAK=output peak" "DEMO_SIDE_MID_BEFORE=side/mid before"
              "DEMO_SIDE_MID_AFTER=side/mid after" "DEMO_OUTPUT_CORRELATION=output correlation")
    string(REGEX MATCH "^([A-Z_]+)=(.*)$" entry "${entry}")
    set(name "${CMAKE_MATCH_1}")
    set(label "${CMAKE_MATCH_2}")
    unset(${name})
    foreach(line IN LISTS summary)
        if(line MATCHES "^  ${label} +([-+]?[0-9.]+)")
            set(${name} "${CMAKE_MATCH_1}")
            string(REGEX REPLACE "^[-+]" "" ${name}_ABS "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "the demo render's summary has no '${label}'")
    endif()
endforeach()

foreach(text DEMO_RENDER RENDER_USAGE)
    file(READ "${${text}}" ${text}_TEXT)
    string(REGEX REPLACE "\n$" "" ${text}_TEXT "${${text}_TEXT}")
endforeach()

file(READ "${TEMPLATE}" template)
string(REGEX MATCHALL "@[A-Z0-9_]+@" names "${template}")
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
    string(REPLACE "@" "" name "${name}")
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "${TEMPLATE} uses @${name}@, which nothing measures")
    endif()
endforeach()

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
