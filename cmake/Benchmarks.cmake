# Google Benchmark programs, built with the same release flags as the plug-in.
find_package(benchmark REQUIRED)
if(EXISTS "${PROJECT_SOURCE_DIR}/bench/CMakeLists.txt")
    add_subdirectory(bench)
endif()
