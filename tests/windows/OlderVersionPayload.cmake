# Run by CPack, before the product's own pre-build script, when tests/windows/test-installers
# makes an older version of the setup program and the MSI from the release build: it
# gives the staged payload files that only this older version has, in a folder of their
# own and beside the newer version's files, so that the test sees an upgrade remove them.
# A renderer and a manual stand in where the build has none yet, so that the older
# version always has every component.
set(staging "${CPACK_TEMPORARY_DIRECTORY}")
file(WRITE "${staging}/setup-plugin/vst3/Skellvane.vst3/Contents/Resources/only-in-the-older-version.txt"
    "A file that only the older version installs.\n")
file(WRITE "${staging}/setup-plugin/program/only-in-the-older-version/notes.txt"
    "A file in a folder that only the older version installs.\n")
if(NOT EXISTS "${staging}/setup-renderer/program/skellvane-render.exe")
    file(WRITE "${staging}/setup-renderer/program/skellvane-render.exe" "A stand-in for the renderer.\n")
endif()
foreach(name manual.html manual.pdf)
    if(NOT EXISTS "${staging}/setup-manual/program/${name}")
        file(WRITE "${staging}/setup-manual/program/${name}" "A stand-in for ${name}.\n")
    endif()
endforeach()
