# Our own binding for the host format the plug-in was designed for, which is not
# available on this platform. Tests drive the processor through it.
add_library(telvaro_host_format STATIC
    bindings/hostformat/HostFormatWrapper.cpp)
target_link_libraries(telvaro_host_format PUBLIC telvaro_shared_code)
target_include_directories(telvaro_host_format PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
