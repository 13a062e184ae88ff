# libFuzzer targets, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer.
# Use a build folder of their own, configured with clang:
#
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
#         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTELVARO_FUZZ=ON
#   cmake --build build-fuzz --target state_fuzzer
#
# Every target of that folder is instrumented for coverage, so the fuzzer sees inside JUCE's
# XML reader as well as our own code; undefined behaviour stops the run like a crash.
option(TELVARO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(TELVARO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TELVARO_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++-14")
    endif()

    add_compile_options(
        -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
        -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
