# The plug-in. juce_add_plugin makes one static library of shared code (target
# TelvaroDither) that the VST3, LV2 and Standalone targets link; the tests and the
# benchmarks link the same library, so the processor and the editor are compiled once.

juce_add_plugin(TelvaroDither
    PRODUCT_NAME "Telvaro Dither"
    DESCRIPTION "Dither"
    COMPANY_NAME "Telvaro Audio Engineering"
    BUNDLE_ID "com.telvaro.dither"
    PLUGIN_MANUFACTURER_CODE TLVA
    PLUGIN_CODE TLVD
    VERSION 1.0.10
    FORMATS VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Mastering
    LV2URI "urn:telvaro:dither"
    COPY_PLUGIN_AFTER_BUILD FALSE)


target_sources(TelvaroDither PRIVATE
    processor/JucePlugin.cpp
    processor/ParameterCoding.cpp
    processor/Algo.cpp
    processor/DitherEngine.cpp
    processor/BulkMersenneTwister.cpp
    processor/VectorPath.cpp
    processor/VectorPathSse2.cpp
    processor/VectorPathAvx2.cpp
    processor/JucePluginState.cpp
    processor/JucePluginSettings.cpp
    processor/SettingsStoreLocations.cpp
    processor/StateChunk.cpp
    processor/XmlReaderGuard.cpp
    processor/StateNumbers.cpp
    processor/MasterBypassParameter.cpp
    platform/IppCore.cpp
    editor/TelvaroLookAndFeel.cpp)

# The engine's AVX2 kernels live in a file of their own, built for AVX2 and used only once
# the processor has said it has it; everything else stays on the baseline instruction set.
set_source_files_properties(processor/VectorPathAvx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2")

target_include_directories(TelvaroDither PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

target_compile_definitions(TelvaroDither PUBLIC
    # Debian's JUCE takes the LV2 URI from this definition; without it the URI becomes the
    # product name. No '.' or '~' in it: some validators read such URIs as file paths.
    JucePlugin_LV2URI="urn:telvaro:dither"
    # Exactly one channel configuration: stereo in, stereo out.
    JucePlugin_PreferredChannelConfigurations=2,2)

# JUCE's modules are compiled once, into the shared code; linked publicly, their sources would
# be compiled again into every target that links it.
target_link_libraries(TelvaroDither
    PRIVATE
        telvaro_assets
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_gui_extra
    PUBLIC
        telvaro_juce_options
        Boost::headers)

# What tests, benchmarks, fuzz targets and our host binding link instead of TelvaroDither
# itself: the shared code, and JUCE's headers with exactly the definitions it was built with
# (the plug-in wrappers get the same through JUCE's own CMake functions).
add_library(telvaro_shared_code INTERFACE)
target_link_libraries(telvaro_shared_code INTERFACE TelvaroDither)
target_include_directories(telvaro_shared_code INTERFACE
    $<TARGET_PROPERTY:TelvaroDither,INCLUDE_DIRECTORIES>)
target_compile_definitions(telvaro_shared_code INTERFACE
    $<TARGET_PROPERTY:TelvaroDither,COMPILE_DEFINITIONS>)
