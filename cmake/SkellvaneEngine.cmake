# The engine library alone: the plug-in's shared code links it, and the engine-only
# build (SKELLVANE_ENGINE_ONLY) configures nothing else.
include_guard(GLOBAL)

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
