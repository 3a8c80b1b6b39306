# The plug-in: one shared-code target (`Skellvane`, a static library holding the
# product code and the JUCE modules it uses) and the modules built from it: the
# VST3 everywhere, and on Linux also the LV2 bundle. Tests, benchmarks and the
# renderer link the same shared-code target, so JUCE and the product code are
# compiled once.

# The LV2 plug-in's URI, its identity for every LV2 host and in every saved LV2
# session: never to change once released. Vandry Plugins publishes no web
# address, so it is a URN of our own naming.
set(SKELLVANE_LV2_URI "urn:vandryplugins:skellvane")

set(skellvane_formats VST3)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    list(APPEND skellvane_formats LV2)
endif()

juce_add_plugin(Skellvane
    PRODUCT_NAME "Skellvane"
    COMPANY_NAME "Vandry Plugins"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    BUNDLE_ID com.vandryplugins.skellvane
    PLUGIN_MANUFACTURER_CODE Vdry
    PLUGIN_CODE Skvn
    VERSION 1.0.5
    DESCRIPTION "Analog soundstage expansion"
    FORMATS ${skellvane_formats}
    LV2URI "${SKELLVANE_LV2_URI}"
    VST3_CATEGORIES Fx Stereo
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD ${SKELLVANE_INSTALL_TO_USER_FOLDER})

# The pictures and the typeface, compiled into the module in this order.
set(SKELLVANE_ASSET_DIR "${CMAKE_CURRENT_LIST_DIR}/../assets")
juce_add_binary_data(SkellvaneAssets
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        ${SKELLVANE_ASSET_DIR}/CorvalenBackground.png
        ${SKELLVANE_ASSET_DIR}/RainbowFlash.png
        ${SKELLVANE_ASSET_DIR}/SkellvaneEyeTextPlate.png
        ${SKELLVANE_ASSET_DIR}/EyeKnob.png
        ${SKELLVANE_ASSET_DIR}/BlackControlPanel.png
        ${SKELLVANE_ASSET_DIR}/TurquoiseBacking.png
        ${SKELLVANE_ASSET_DIR}/VandryScribble.ttf)
set_target_properties(SkellvaneAssets PROPERTIES POSITION_INDEPENDENT_CODE ON)

include(${CMAKE_CURRENT_LIST_DIR}/SkellvaneEngine.cmake)

target_sources(Skellvane PRIVATE
    ${SKELLVANE_SOURCE_DIR}/processor/CorvalenAudioProcessor.cpp
    ${SKELLVANE_SOURCE_DIR}/processor/ParameterText.cpp
    ${SKELLVANE_SOURCE_DIR}/processor/StateDocument.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/InkBoundsPaintGuard.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/CorvalenAudioProcessorEditor.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/LevelLampMeter.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/WindowRendererChoice.cpp
    ${SKELLVANE_SOURCE_DIR}/style/CorvalenLookAndFeel.cpp
    ${SKELLVANE_SOURCE_DIR}/style/RainbowSecretButton.cpp)

target_include_directories(Skellvane PUBLIC "${SKELLVANE_SOURCE_DIR}")

# Framework settings every translation unit that sees JUCE headers must agree on,
# so they are public: the tests and tools compile against the same configuration.
target_compile_definitions(Skellvane PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0)

if(TARGET Skellvane_LV2)
    # Debian's JUCE checks the plug-in settings before it reads the URI that JUCE
    # generates from LV2URI, and falls back to the bare plug-in name, which is no
    # URI: the URI has to be a compile definition as well.
    target_compile_definitions(Skellvane PUBLIC JucePlugin_LV2URI="${SKELLVANE_LV2_URI}")

    # JUCE's helper writes the bundle's Turtle files after each link; a few of its
    # statements misuse the LV2 vocabulary and the maker's empty web and mail
    # addresses become links to the Turtle file itself, so the files are mended
    # right after (cmake/lv2/MendTurtle.cmake says what and why).
    add_custom_command(TARGET Skellvane_LV2 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DBUNDLE=$<TARGET_FILE_DIR:Skellvane_LV2>" "-DLV2_URI=${SKELLVANE_LV2_URI}"
                -P "${CMAKE_CURRENT_LIST_DIR}/lv2/MendTurtle.cmake"
        VERBATIM)
    # A changed rewrite relinks the module, so the bundle's files are written afresh.
    set_property(TARGET Skellvane_LV2 APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/lv2/MendTurtle.cmake")
endif()

target_link_libraries(Skellvane
    PRIVATE
        SkellvaneAssets
        juce::juce_audio_processors
        juce::juce_audio_basics
        juce::juce_gui_basics
        juce::juce_graphics
        juce::juce_events
        juce::juce_data_structures
        juce::juce_core
    PUBLIC
        SkellvaneEngine
        juce::juce_recommended_config_flags)

if(SKELLVANE_EXTRA_WARNINGS)
    target_link_libraries(Skellvane PRIVATE juce::juce_recommended_warning_flags)
endif()

# Links a test, benchmark or tool executable against the shared code: it sees the
# module headers and the framework configuration without compiling JUCE again.
function(skellvane_link_shared_code target)
    target_link_libraries(${target} PRIVATE Skellvane)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Skellvane,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_PROPERTY:Skellvane,COMPILE_DEFINITIONS>,EXCLUDE,JUCE_SHARED_CODE>)
endfunction()

# `cmake --install` puts the bundle where hosts look for VST3 plug-ins.
if(WIN32)
    set(skellvane_default_vst3_dir "$ENV{CommonProgramFiles}/VST3")
else()
    set(skellvane_default_vst3_dir "$ENV{HOME}/.vst3")
endif()
set(SKELLVANE_VST3_INSTALL_DIR "${skellvane_default_vst3_dir}" CACHE PATH "Folder the VST3 bundle is installed into")

install(DIRECTORY "$<TARGET_GENEX_EVAL:Skellvane_VST3,$<TARGET_PROPERTY:Skellvane_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION "${SKELLVANE_VST3_INSTALL_DIR}"
    COMPONENT plugin
    USE_SOURCE_PERMISSIONS)

# ... and the LV2 bundle where LV2 hosts look for the user's own plug-ins.
if(TARGET Skellvane_LV2)
    set(SKELLVANE_LV2_INSTALL_DIR "$ENV{HOME}/.lv2" CACHE PATH "Folder the LV2 bundle is installed into")
    install(DIRECTORY "$<TARGET_FILE_DIR:Skellvane_LV2>"
        DESTINATION "${SKELLVANE_LV2_INSTALL_DIR}"
        COMPONENT plugin
        USE_SOURCE_PERMISSIONS)
endif()
