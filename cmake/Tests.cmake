# GoogleTest suites run by ctest. Every test runs with HOME and the XDG folders pointed at
# a fresh folder under the build tree, so no test ever reads or writes the user's files.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

set(TELVARO_TEST_HOME_ROOT "${CMAKE_BINARY_DIR}/test-home")

# A locale with a decimal comma, compiled into the build tree (the system's locales stay as
# they are), so the tests of number texts always have one to run under.
set(TELVARO_TEST_LOCALES "${CMAKE_BINARY_DIR}/test-locales")
find_program(TELVARO_LOCALEDEF localedef)
if(TELVARO_LOCALEDEF AND NOT EXISTS "${TELVARO_TEST_LOCALES}/de_DE.UTF-8/LC_NUMERIC")
    file(MAKE_DIRECTORY "${TELVARO_TEST_LOCALES}")
    execute_process(
        COMMAND "${TELVARO_LOCALEDEF}" -i de_DE -f UTF-8 "${TELVARO_TEST_LOCALES}/de_DE.UTF-8"
        OUTPUT_QUIET ERROR_QUIET)
endif()

# telvaro_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [LABELS <labels...>])
function(telvaro_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} "${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp")
    target_link_libraries(${name} PRIVATE telvaro_shared_code telvaro_test_support GTest::gtest ${ARG_LIBRARIES})
    set(home "${TELVARO_TEST_HOME_ROOT}/${name}")
    # The list passes through the post-build command line and gtest_discover_tests' own
    # scripts, each of which would split it at a bare ';' and set only HOME; escaped for
    # every level, all of them arrive.
    set(environment "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config"
                    "XDG_DATA_HOME=${home}/.local/share" "TELVARO_TEST_HOME=${home}"
                    "LOCPATH=${TELVARO_TEST_LOCALES}")
    string(REPLACE ";" [[\\\\\\\\;]] environment "${environment}")
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES
            LABELS "${ARG_LABELS}"
            ENVIRONMENT "${environment}")
endfunction()

add_subdirectory(tests)
