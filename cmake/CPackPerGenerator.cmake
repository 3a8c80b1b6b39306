# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE): which components go
# into which package.
if(CPACK_GENERATOR STREQUAL "DEB")
    # The Unix tree under /usr, as one package.
    set(CPACK_COMPONENTS_ALL system-plugin system-renderer system-manual debian)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
    # The portable archive and the debug symbols, one archive per group. The portable
    # components carry their own top folder; the debug symbols unpack into /.
    set(CPACK_COMPONENTS_ALL portable-plugin portable-renderer portable-manual portable-note debug-symbols)
    set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    # The Windows archive and its debug symbols, which share its top folder.
    set(CPACK_COMPONENTS_ALL windows-plugin windows-renderer windows-manual windows-note windows-debug-symbols)
    set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
elseif(CPACK_GENERATOR STREQUAL "NSIS" OR CPACK_GENERATOR STREQUAL "External")
    # The setup program and the MSI, from the same staged setup-* components. Their
    # names follow the version they are made with.
    set(CPACK_COMPONENTS_ALL setup-plugin setup-renderer setup-manual)
    set(CPACK_COMPONENTS_GROUPING IGNORE)
    if(CPACK_GENERATOR STREQUAL "NSIS")
        set(CPACK_PACKAGE_FILE_NAME "Skellvane-${CPACK_PACKAGE_VERSION}-windows-x64-setup")
    else()
        set(CPACK_PACKAGE_FILE_NAME "Skellvane-${CPACK_PACKAGE_VERSION}-windows-x64")
    endif()
endif()
