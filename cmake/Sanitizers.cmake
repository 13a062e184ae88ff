# One switch builds every target (plug-in, tests, benchmarks) with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour is made fatal so that a test run fails
# on the first report instead of printing and carrying on.
option(TELVARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TELVARO_SANITIZE)
    set(_telvaro_sanitize_flags
        -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    # At -O1 with line tables only, the checks are the same and the build takes far less
    # time than at the build type's -O2 with full debug information.
    add_compile_options(${_telvaro_sanitize_flags} -O1 -g1)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
