# The plug-in: one shared-code target (`Skellvane`, a static library holding the
# product code and the JUCE modules it uses) and the VST3 module built from it.
# Tests, benchmarks and the renderer link the same shared-code target, so JUCE
# and the product code are compiled once.

juce_add_plugin(Skellvane
    PRODUCT_NAME "Skellvane"
    COMPANY_NAME "Vandry Plugins"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    BUNDLE_ID com.vandryplugins.skellvane
    PLUGIN_MANUFACTURER_CODE Vdry
    PLUGIN_CODE Skvn
    VERSION 1.0.5
    FORMATS VST3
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

set(SKELLVANE_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../source")
cmake_path(NORMAL_PATH SKELLVANE_SOURCE_DIR)

# The signal path is plain C++ without JUCE, so it can be tested and benchmarked alone.
add_library(SkellvaneEngine STATIC
    ${SKELLVANE_SOURCE_DIR}/engine/AllpassPairNetwork.cpp
    ${SKELLVANE_SOURCE_DIR}/engine/DcBlocker.cpp
    ${SKELLVANE_SOURCE_DIR}/engine/EnvelopeFollower.cpp
    ${SKELLVANE_SOURCE_DIR}/engine/MicroDelayLine.cpp
    ${SKELLVANE_SOURCE_DIR}/engine/OnePoleLowpass.cpp
    ${SKELLVANE_SOURCE_DIR}/engine/WideningEngine.cpp)
target_include_directories(SkellvaneEngine PUBLIC "${SKELLVANE_SOURCE_DIR}")
target_compile_features(SkellvaneEngine PUBLIC cxx_std_17)
set_target_properties(SkellvaneEngine PROPERTIES POSITION_INDEPENDENT_CODE ON)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # No contraction of a * b + c into fused multiply-adds behind the code's back: the slow
    # smoothers drift when their rounding changes, so the engine fuses only where it says so.
    # The engine never reads errno or floating-point exception flags, so square roots need
    # no library call and loops with a clamp or a select can run on several frames at once.
    target_compile_options(SkellvaneEngine PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
                                                   -ffp-contract=off -fno-math-errno -fno-trapping-math)
endif()

target_sources(Skellvane PRIVATE
    ${SKELLVANE_SOURCE_DIR}/processor/CorvalenAudioProcessor.cpp
    ${SKELLVANE_SOURCE_DIR}/processor/ParameterText.cpp
    ${SKELLVANE_SOURCE_DIR}/processor/StateDocument.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/InkBoundsPaintGuard.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/CorvalenAudioProcessorEditor.cpp
    ${SKELLVANE_SOURCE_DIR}/editor/LevelLampMeter.cpp
    ${SKELLVANE_SOURCE_DIR}/style/CorvalenLookAndFeel.cpp
    ${SKELLVANE_SOURCE_DIR}/style/RainbowSecretButton.cpp)

target_include_directories(Skellvane PUBLIC "${SKELLVANE_SOURCE_DIR}")

# Framework settings every translation unit that sees JUCE headers must agree on,
# so they are public: the tests and tools compile against the same configuration.
target_compile_definitions(Skellvane PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0)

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
