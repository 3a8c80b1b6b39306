# Install rules and release packages.
#
# Every package draws its components from the release build; none of them is part of
# a plain `cmake --install`, which copies the bundle into the user's VST3 folder
# (cmake/SkellvanePlugin.cmake). CPack builds:
#
#   DEB  skellvane_<version>_amd64.deb                 /usr/lib/vst3/Skellvane.vst3, /usr/lib/lv2/Skellvane.lv2,
#                                                      /usr/bin/skellvane-render, the manual in /usr/share/doc/skellvane
#   TGZ  Skellvane-<version>-linux-x86_64.tar.gz       both bundles, renderer, manual and an install note
#        Skellvane-<version>-debug-symbols.tar.gz      the stripped binaries' debug info, by build ID
#   ZIP  Skellvane-<version>-windows-x64.zip           the cross-built Windows bundle and renderer and the
#                                                      manual, only when SKELLVANE_WINDOWS_BUNDLE exists
#        Skellvane-<version>-windows-x64-debug-symbols.zip
#                                                      the Windows binaries' debug info, beside them
#   NSIS Skellvane-<version>-windows-x64-setup.exe     the setup program: the Windows bundle into the shared
#                                                      VST3 folder, renderer, manual and licences into the
#                                                      program folder (cmake/package/windows/NSIS.template.in)
#   External  Skellvane-<version>-windows-x64.msi      the same for Windows Installer, made by wixl
#                                                      (cmake/package/windows/BuildMsi.cmake)
#
# Every manual is docs/manual.md with its pictures, and the same as one HTML file and a
# PDF (manual.html, manual.pdf), which the skellvane-manual target makes in
# <build>/manual with scripts/manual-formats.
#
# cmake/CPackPerGenerator.cmake chooses each package's components. scripts/package is
# the front door.

include(GNUInstallDirs)

set(SKELLVANE_PACKAGE_DIR "${CMAKE_CURRENT_LIST_DIR}/package")
set(skellvane_docs_dir "${CMAKE_CURRENT_LIST_DIR}/../docs")
cmake_path(NORMAL_PATH skellvane_docs_dir)
set(skellvane_bundle "$<TARGET_GENEX_EVAL:Skellvane_VST3,$<TARGET_PROPERTY:Skellvane_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(skellvane_licences
    "${JUCE_DIR}/LICENSE.md=JUCE-LICENSE.md"
    "${JUCE_DIR}/modules/juce_audio_processors/format_types/VST3_SDK/LICENSE.txt=VST3-SDK-LICENSE.txt"
    "${JUCE_DIR}/modules/juce_graphics/fonts/harfbuzz/COPYING=HarfBuzz-COPYING.txt"
    "${JUCE_DIR}/modules/juce_graphics/unicode/sheenbidi/LICENSE=SheenBidi-LICENSE.txt")

# The archives' top folders, named as the archives are.
set(portable_top "Skellvane-${PROJECT_VERSION}-linux-x86_64")
set(windows_top "Skellvane-${PROJECT_VERSION}-windows-x64")

# The oldest Windows the cross-built module loads on: it imports GetDpiForWindow and
# GetSystemMetricsForDpi directly (cmake/windows/mingw-w64-x86_64.cmake).
set(SKELLVANE_WINDOWS_MINIMUM "Windows 10 version 1607")

# The archives' install notes, with the version filled in.
set(skellvane_notes_dir "${CMAKE_BINARY_DIR}/package-notes")
set(VERSION "${PROJECT_VERSION}")
set(WINDOWS_MINIMUM "${SKELLVANE_WINDOWS_MINIMUM}")
foreach(note INSTALL-linux.txt INSTALL-windows.txt)
    configure_file("${SKELLVANE_PACKAGE_DIR}/${note}" "${skellvane_notes_dir}/${note}" @ONLY)
endforeach()

set(SKELLVANE_WINDOWS_BUNDLE "${CMAKE_SOURCE_DIR}/build/windows/Skellvane_artefacts/Release/VST3/Skellvane.vst3" CACHE PATH
    "The cross-built Windows Skellvane.vst3 bundle that the Windows archive carries")
set(SKELLVANE_WINDOWS_RENDERER "${CMAKE_SOURCE_DIR}/build/windows/tools/skellvane-render.exe" CACHE FILEPATH
    "The cross-built Windows renderer that the Windows archive carries")

# The manual as one HTML file and a PDF, made from docs/manual.md and its pictures.
set(skellvane_manual_formats_dir "${CMAKE_BINARY_DIR}/manual")
set(skellvane_manual_formats "${skellvane_manual_formats_dir}/manual.html" "${skellvane_manual_formats_dir}/manual.pdf")
file(GLOB skellvane_manual_inputs CONFIGURE_DEPENDS "${skellvane_docs_dir}/figures/*.png" "${skellvane_docs_dir}/manual-style/*.css")
add_custom_command(OUTPUT ${skellvane_manual_formats}
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/manual-formats" "${skellvane_manual_formats_dir}" "${skellvane_docs_dir}/manual.md"
    DEPENDS "${skellvane_docs_dir}/manual.md" ${skellvane_manual_inputs} "${CMAKE_SOURCE_DIR}/scripts/manual-formats"
    COMMENT "Making the manual's HTML and PDF"
    VERBATIM)
add_custom_target(skellvane-manual DEPENDS ${skellvane_manual_formats})

# The bundle, the renderer and the manual with its pictures under one layout, as the
# components PREFIX-plugin, PREFIX-renderer and PREFIX-manual. The bundle's library is installed as the module target, so CPack
# strips it like any other binary; the rest of the bundle is copied as built.
function(skellvane_install_layout prefix vst3_dir lv2_dir bin_dir doc_dir)
    set(exclude EXCLUDE_FROM_ALL)
    set(name_prefix "${prefix}-")

    install(DIRECTORY "${skellvane_bundle}" DESTINATION "${vst3_dir}" COMPONENT ${name_prefix}plugin ${exclude}
        USE_SOURCE_PERMISSIONS
        PATTERN "*.so" EXCLUDE)
    install(TARGETS Skellvane_VST3
        LIBRARY DESTINATION "${vst3_dir}/Skellvane.vst3/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux"
        COMPONENT ${name_prefix}plugin ${exclude})
    if(TARGET Skellvane_LV2)
        install(DIRECTORY "$<TARGET_FILE_DIR:Skellvane_LV2>" DESTINATION "${lv2_dir}" COMPONENT ${name_prefix}plugin
            ${exclude} USE_SOURCE_PERMISSIONS
            PATTERN "*.so" EXCLUDE)
        install(TARGETS Skellvane_LV2 LIBRARY DESTINATION "${lv2_dir}/Skellvane.lv2" COMPONENT ${name_prefix}plugin ${exclude})
    endif()

    if(bin_dir AND TARGET skellvane-render)
        install(TARGETS skellvane-render RUNTIME DESTINATION "${bin_dir}" COMPONENT ${name_prefix}renderer ${exclude})
    endif()

    install(FILES "${skellvane_docs_dir}/manual.md" ${skellvane_manual_formats} DESTINATION "${doc_dir}"
        COMPONENT ${name_prefix}manual ${exclude})
    install(DIRECTORY "${skellvane_docs_dir}/figures" DESTINATION "${doc_dir}" COMPONENT ${name_prefix}manual ${exclude}
        FILES_MATCHING PATTERN "*.png")
    foreach(licence IN LISTS skellvane_licences)
        string(REPLACE "=" ";" licence "${licence}")
        list(GET licence 0 source)
        list(GET licence 1 name)
        install(FILES "${source}" DESTINATION "${doc_dir}/licences" RENAME "${name}"
            COMPONENT ${name_prefix}manual ${exclude})
    endforeach()
endfunction()

if(NOT WIN32)
    set(skellvane_system_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/skellvane")
    skellvane_install_layout(system lib/vst3 lib/lv2 "${CMAKE_INSTALL_BINDIR}" "${skellvane_system_doc_dir}")
    skellvane_install_layout(portable "${portable_top}" "${portable_top}" "${portable_top}" "${portable_top}/manual")
    install(FILES "${skellvane_notes_dir}/INSTALL-linux.txt" DESTINATION "${portable_top}" RENAME INSTALL.txt
        COMPONENT portable-note EXCLUDE_FROM_ALL)

    # Debian wants its copyright file and a compressed changelog in the doc folder; the
# overrides say why lintian's complaints about the maintainer's address stand.
    set(skellvane_debian_dir "${CMAKE_BINARY_DIR}/debian")
    configure_file("${SKELLVANE_PACKAGE_DIR}/changelog.in" "${skellvane_debian_dir}/changelog" @ONLY)
    execute_process(COMMAND gzip -9nf "${skellvane_debian_dir}/changelog" RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
        message(FATAL_ERROR "gzip of the Debian changelog failed")
    endif()
    install(FILES "${SKELLVANE_PACKAGE_DIR}/copyright" "${skellvane_debian_dir}/changelog.gz"
        DESTINATION "${skellvane_system_doc_dir}" COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES "${SKELLVANE_PACKAGE_DIR}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
        RENAME skellvane COMPONENT debian EXCLUDE_FROM_ALL)

    # Debug info of the two binaries, split off before CPack strips them, laid out by
    # build ID as debuggers look for it: usr/lib/debug/.build-id/xx/yyyy.debug.
    set(skellvane_debug_dir "${CMAKE_BINARY_DIR}/debug-symbols")
    set(debug_binaries "$<TARGET_FILE:Skellvane_VST3>")
    if(TARGET Skellvane_LV2)
        list(APPEND debug_binaries "$<TARGET_FILE:Skellvane_LV2>")
    endif()
    if(TARGET skellvane-render)
        list(APPEND debug_binaries "$<TARGET_FILE:skellvane-render>")
    endif()
    add_custom_target(skellvane-debug-symbols
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${skellvane_debug_dir}"
        COMMAND "${CMAKE_COMMAND}" "-DOUTPUT_DIR=${skellvane_debug_dir}/usr/lib/debug"
                "-DOBJCOPY=${CMAKE_OBJCOPY}" "-DREADELF=${CMAKE_READELF}" "-DBINARIES=${debug_binaries}"
                -P "${SKELLVANE_PACKAGE_DIR}/SplitDebugInfo.cmake"
        DEPENDS ${debug_binaries}
        COMMENT "Keeping the debug info of the release binaries"
        VERBATIM)
    install(DIRECTORY "${skellvane_debug_dir}/" DESTINATION . COMPONENT debug-symbols EXCLUDE_FROM_ALL)
endif()

# The Windows bundle as the archive carries it: its module stripped, its debug info
# split off into the Windows symbols archive, which unpacks beside the module
# (cmake/package/SplitWindowsDebugInfo.cmake). The target does nothing without a
# Windows bundle.
set(skellvane_windows_dir "${CMAKE_BINARY_DIR}/windows-package")
find_program(SKELLVANE_MINGW_OBJCOPY x86_64-w64-mingw32-objcopy)
find_program(SKELLVANE_MINGW_OBJDUMP x86_64-w64-mingw32-objdump)
add_custom_target(skellvane-windows-debug-symbols
    COMMAND "${CMAKE_COMMAND}" "-DBUNDLE=${SKELLVANE_WINDOWS_BUNDLE}" "-DRENDERER=${SKELLVANE_WINDOWS_RENDERER}"
            "-DOUTPUT_DIR=${skellvane_windows_dir}"
            "-DOBJCOPY=${SKELLVANE_MINGW_OBJCOPY}" "-DOBJDUMP=${SKELLVANE_MINGW_OBJDUMP}"
            -P "${SKELLVANE_PACKAGE_DIR}/SplitWindowsDebugInfo.cmake"
    COMMENT "Stripping the Windows module, keeping its debug info"
    VERBATIM)
install(DIRECTORY "${skellvane_windows_dir}/bundle/Skellvane.vst3" DESTINATION "${windows_top}"
    COMPONENT windows-plugin EXCLUDE_FROM_ALL OPTIONAL USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${skellvane_windows_dir}/renderer/" DESTINATION "${windows_top}"
    COMPONENT windows-renderer EXCLUDE_FROM_ALL OPTIONAL USE_SOURCE_PERMISSIONS)
install(DIRECTORY "${skellvane_windows_dir}/debug-symbols/" DESTINATION "${windows_top}"
    COMPONENT windows-debug-symbols EXCLUDE_FROM_ALL OPTIONAL)
install(FILES "${skellvane_docs_dir}/manual.md" ${skellvane_manual_formats} DESTINATION "${windows_top}/manual"
    COMPONENT windows-manual EXCLUDE_FROM_ALL)
install(DIRECTORY "${skellvane_docs_dir}/figures" DESTINATION "${windows_top}/manual" COMPONENT windows-manual EXCLUDE_FROM_ALL
    FILES_MATCHING PATTERN "*.png")
foreach(licence IN LISTS skellvane_licences)
    string(REPLACE "=" ";" licence "${licence}")
    list(GET licence 0 source)
    list(GET licence 1 name)
    install(FILES "${source}" DESTINATION "${windows_top}/manual/licences" RENAME "${name}" COMPONENT windows-manual EXCLUDE_FROM_ALL)
endforeach()
install(FILES "${skellvane_notes_dir}/INSTALL-windows.txt" DESTINATION "${windows_top}" RENAME INSTALL.txt
    COMPONENT windows-note EXCLUDE_FROM_ALL)

# What the setup program and the MSI install, staged by where it goes on the user's
# computer: vst3/ into the shared VST3 folder (%CommonProgramFiles%\VST3), program/
# into the program folder (%ProgramFiles%\Vandry Plugins\Skellvane). The plug-in
# and the licences are one component, which cannot be left out; the renderer and the
# manual are the others: the renderer as the Windows archive carries it (stripped, from
# the cross-built one) and the manual as HTML and PDF.
install(DIRECTORY "${skellvane_windows_dir}/bundle/Skellvane.vst3" DESTINATION vst3
    COMPONENT setup-plugin EXCLUDE_FROM_ALL OPTIONAL USE_SOURCE_PERMISSIONS)
foreach(licence IN LISTS skellvane_licences)
    string(REPLACE "=" ";" licence "${licence}")
    list(GET licence 0 source)
    list(GET licence 1 name)
    install(FILES "${source}" DESTINATION program/licences RENAME "${name}" COMPONENT setup-plugin EXCLUDE_FROM_ALL)
endforeach()
install(DIRECTORY "${skellvane_windows_dir}/renderer/" DESTINATION program COMPONENT setup-renderer EXCLUDE_FROM_ALL
    OPTIONAL USE_SOURCE_PERMISSIONS)
install(FILES ${skellvane_manual_formats} DESTINATION program COMPONENT setup-manual EXCLUDE_FROM_ALL)

#==============================================================================
set(CPACK_PACKAGE_NAME "Skellvane")
set(CPACK_PACKAGE_VENDOR "Vandry Plugins")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Analog soundstage expansion: a stereo-widening VST3 and LV2 effect")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${SKELLVANE_PACKAGE_DIR}/description.txt")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.cache/;/\\\\.git/")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CPackPerGenerator.cmake")
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_PACKAGE_NAME "skellvane")
set(CPACK_DEBIAN_FILE_NAME "skellvane_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vandry Plugins")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The editor's window system libraries are opened at run time, so dpkg-shlibdeps
# cannot see them: the X11 client library and its extension library are needed for
# the window, the others make it better (cursors, screens, rendering).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_ARCHIVE_PORTABLE_FILE_NAME "${portable_top}")
set(CPACK_ARCHIVE_DEBUG_FILE_NAME "Skellvane-${PROJECT_VERSION}-debug-symbols")
set(CPACK_ARCHIVE_WINDOWS_FILE_NAME "${windows_top}")
set(CPACK_ARCHIVE_WINDOWS_DEBUG_FILE_NAME "${windows_top}-debug-symbols")
set(CPACK_SKELLVANE_WINDOWS_MINIMUM "${SKELLVANE_WINDOWS_MINIMUM}")

# The setup program (CPack's NSIS generator with our own template) and the MSI (CPack's
# External generator, which hands the staged files to cmake/package/windows/BuildMsi.cmake
# for wixl). Both are 64-bit only and are made from the same staged setup-* components;
# the signing hook (cmake/package/windows/sign-windows-file) runs on every Windows
# binary they carry and on the setup program, its uninstaller and the MSI.
set(skellvane_windows_package_dir "${CMAKE_CURRENT_LIST_DIR}/package/windows")
set(CPACK_MODULE_PATH "${skellvane_windows_package_dir}")
set(CPACK_PRE_BUILD_SCRIPTS "${skellvane_windows_package_dir}/PrepareWindowsPayload.cmake")
set(CPACK_NSIS_COMPONENT_INSTALL ON)
set(CPACK_NSIS_PACKAGE_NAME "Skellvane")
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${skellvane_windows_package_dir}/BuildMsi.cmake")
set(CPACK_SKELLVANE_WINDOWS_PACKAGE_DIR "${skellvane_windows_package_dir}")
set(CPACK_SKELLVANE_ICON "${skellvane_windows_package_dir}/Skellvane.ico")
set(CPACK_SKELLVANE_LICENCE "${skellvane_windows_package_dir}/licence.txt")
# The icon and the picture beside the setup program's first and last page are cut from
# the editor's background (assets/EyeKnob.png) with ImageMagick:
#   convert assets/EyeKnob.png -crop 520x360+170+230 +repage -gravity center -background '#63c2b0' \
#       -extent 520x520 -define icon:auto-resize=48,32,16 Skellvane.ico
#   convert assets/EyeKnob.png -crop 534x1022+64+0 +repage -resize '164x314!' -type TrueColor BMP3:welcome.bmp
set(CPACK_SKELLVANE_WELCOME_BITMAP "${skellvane_windows_package_dir}/welcome.bmp")

include(CPack)

cpack_add_component_group(portable)
cpack_add_component_group(debug)
cpack_add_component_group(windows)
foreach(component plugin renderer manual note)
    cpack_add_component(portable-${component} GROUP portable)
endforeach()
cpack_add_component(debug-symbols GROUP debug)
cpack_add_component_group(windows_debug)
foreach(component plugin renderer manual note)
    cpack_add_component(windows-${component} GROUP windows)
endforeach()
cpack_add_component(windows-debug-symbols GROUP windows_debug)
cpack_add_component(setup-plugin DISPLAY_NAME "Skellvane VST3 plug-in" REQUIRED)
cpack_add_component(setup-renderer DISPLAY_NAME "Renderer")
cpack_add_component(setup-manual DISPLAY_NAME "Manual")
