# CPack's External generator runs this with the setup-* components staged
# (CPACK_EXTERNAL_PACKAGE_SCRIPT in cmake/Packaging.cmake): it describes the staged
# files for Windows Installer with wixl-heat, fills in Skellvane.wxs.in and builds
# Skellvane-<version>-windows-x64.msi with wixl (Debian's msitools), then passes the
# MSI through the signing hook. Each component becomes a feature: the plug-in with the
# licences, which cannot be left out, the renderer and the manual with its Start menu
# entry.

# What ties every version's MSI together, so that one replaces another. Never change it.
set(SKELLVANE_MSI_UPGRADE_CODE "b6f2c182-f581-4b58-8b95-c6370306800c")

find_program(WIXL wixl)
find_program(WIXL_HEAT wixl-heat)
if(NOT WIXL OR NOT WIXL_HEAT)
    message(FATAL_ERROR "no wixl or wixl-heat to build the MSI with (scripts/bootstrap --windows installs them)")
endif()

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/msi")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(feature_plugin_title "Skellvane VST3 plug-in")
set(feature_plugin_text "Skellvane.vst3, into the shared VST3 folder, and the licences.")
set(feature_renderer_title "Renderer")
set(feature_renderer_text "skellvane-render.exe, which renders audio files through Skellvane from the command line.")
set(feature_manual_title "Manual")
set(feature_manual_text "The manual as a web page and a PDF, with a Start menu entry.")

set(sources "")
# The folders the payload makes. Windows Installer removes the folders that hold files
# of their own, but the others only when told.
set(own_directories INSTALLDIR VENDORDIR)
set(defines -D Win64=yes)
set(features "")
foreach(component plugin renderer manual)
    set(component_dir "${staging}/setup-${component}")
    set(refs "")
    foreach(top vst3 program)
        set(files "")
        if(IS_DIRECTORY "${component_dir}/${top}")
            file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${component_dir}" "${component_dir}/${top}/*")
        endif()
        if(NOT files)
            continue()
        endif()
        list(SORT files)
        list(JOIN files "\n" file_list)
        file(WRITE "${work}/${component}-${top}.txt" "${file_list}\n")
        if(top STREQUAL "vst3")
            set(directory VST3DIR)
        else()
            set(directory INSTALLDIR)
        endif()
        execute_process(COMMAND "${WIXL_HEAT}" --prefix "${top}/" --directory-ref ${directory}
                --component-group "${component}_${top}" --var "var.${component}_${top}" --win64
            WORKING_DIRECTORY "${component_dir}"
            INPUT_FILE "${work}/${component}-${top}.txt"
            OUTPUT_FILE "${work}/${component}-${top}.wxs"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "wixl-heat could not describe setup-${component}/${top}")
        endif()
        list(APPEND sources "${work}/${component}-${top}.wxs")
        file(STRINGS "${work}/${component}-${top}.wxs" directory_lines REGEX "<Directory Id=\"")
        foreach(line IN LISTS directory_lines)
            string(REGEX REPLACE ".*<Directory Id=\"([^\"]+)\".*" "\\1" id "${line}")
            list(APPEND own_directories "${id}")
        endforeach()
        # wixl takes no absolute paths: they are relative to the folder it works in.
        file(RELATIVE_PATH source_dir "${work}" "${component_dir}/${top}")
        list(APPEND defines -D "${component}_${top}=${source_dir}")
        string(APPEND refs "      <ComponentGroupRef Id=\"${component}_${top}\"/>\n")
    endforeach()
    if(refs STREQUAL "")
        if(component STREQUAL "plugin")
            message(FATAL_ERROR "nothing staged for the plug-in: no Windows bundle")
        endif()
        continue()
    endif()
    set(absent "")
    if(component STREQUAL "plugin")
        set(absent " Absent=\"disallow\"")
    endif()
    string(APPEND features "    <Feature Id=\"${component}\" Title=\"${feature_${component}_title}\"")
    string(APPEND features " Description=\"${feature_${component}_text}\" Level=\"1\"${absent}>\n${refs}")
    if(component STREQUAL "manual")
        string(APPEND features "      <ComponentRef Id=\"manual_shortcut\"/>\n")
    elseif(component STREQUAL "plugin")
        string(APPEND features "@FOLDER_REFS@")
    endif()
    string(APPEND features "    </Feature>\n")
    if(component STREQUAL "manual")
        # A Start menu entry is not a file: a registry value stands for it, as Windows
        # Installer asks.
        string(APPEND features [[
    <DirectoryRef Id="MENUDIR">
      <Component Id="manual_shortcut" Guid="*" Win64="yes">
        <Shortcut Id="manual_shortcut" Name="Skellvane manual" Target="[INSTALLDIR]manual.html" WorkingDirectory="INSTALLDIR"/>
        <RemoveFolder Id="remove_menu_folder" On="uninstall"/>
        <RegistryValue Root="HKLM" Key="Software\Vandry Plugins\Skellvane" Name="ManualShortcut" Type="integer" Value="1" KeyPath="yes"/>
      </Component>
    </DirectoryRef>
]])
    endif()
endforeach()
# One component for each of those folders, in it, which makes it and removes it again
# when it is empty; its GUID follows from the folder's.
list(REMOVE_DUPLICATES own_directories)
foreach(id IN LISTS own_directories)
    string(UUID guid NAMESPACE "${SKELLVANE_MSI_UPGRADE_CODE}" NAME "${id}" TYPE SHA1)
    string(APPEND features "    <DirectoryRef Id=\"${id}\">\n")
    string(APPEND features "      <Component Id=\"folder_${id}\" Guid=\"${guid}\" Win64=\"yes\">\n")
    string(APPEND features "        <CreateFolder/>\n        <RemoveFolder Id=\"remove_${id}\" On=\"uninstall\"/>\n")
    string(APPEND features "      </Component>\n    </DirectoryRef>\n")
    string(APPEND folder_refs "      <ComponentRef Id=\"folder_${id}\"/>\n")
endforeach()
string(REPLACE "@FOLDER_REFS@" "${folder_refs}" features "${features}")
set(SKELLVANE_MSI_FEATURES "${features}")
configure_file("${CPACK_SKELLVANE_WINDOWS_PACKAGE_DIR}/Skellvane.wxs.in" "${work}/Skellvane.wxs" @ONLY)
file(COPY "${CPACK_SKELLVANE_ICON}" DESTINATION "${work}")

set(msi "${work}/${CPACK_PACKAGE_FILE_NAME}.msi")
execute_process(COMMAND "${WIXL}" --arch x64 ${defines} -o "${msi}" "${work}/Skellvane.wxs" ${sources}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wixl could not build the MSI:\n${errors}")
endif()
execute_process(COMMAND "${CPACK_SKELLVANE_WINDOWS_PACKAGE_DIR}/sign-windows-file" "${msi}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the signing hook failed on ${msi}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${msi}")
