# JUCE and Boost come from the system (Debian's juce-modules-source, juce-tools and
# libboost-dev); nothing of either is vendored.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The engine and the parameter arithmetic must round every product and sum on its own:
# no fused multiply-add, whatever the compiler or its defaults.
add_compile_options(-ffp-contract=off)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

option(TELVARO_BUILD_TESTS "Build the test suite" ON)
option(TELVARO_BUILD_BENCHMARKS "Build the benchmarks" ON)

find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(Boost 1.74 REQUIRED)   # header-only use: Boost.Random

# Switches every target that compiles JUCE gets. The plug-in needs no web view, no
# network, no audio codecs and no VST2 compatibility.
add_library(telvaro_juce_options INTERFACE)
target_compile_definitions(telvaro_juce_options INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
target_link_libraries(telvaro_juce_options INTERFACE
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags)
# GCC 12 reports a false dangling pointer inside JUCE's ListenerList for every listener type.
target_compile_options(telvaro_juce_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
