# Fonts and images compiled into the plug-in as constant byte arrays (declared in
# resources/EmbeddedResources.h, defined by sources that the build generates).
#
# The four Source Sans Pro faces come from the npm package source-sans-pro, fetched and
# checked by resources/fonts/fetch-fonts.sh; the build itself never reaches the network and
# refuses faces whose checksums differ from the recorded ones. The logo and the icons are
# drawn by our own program (resources/images) at build time.

set(TELVARO_RESOURCES_DIR "${PROJECT_SOURCE_DIR}/resources")
set(TELVARO_FONTS_DIR "${TELVARO_RESOURCES_DIR}/fonts/download")
set(_telvaro_fetch_hint "run resources/fonts/fetch-fonts.sh (it needs npm) and configure again")

# --- the typeface ------------------------------------------------------------------------

set(_telvaro_font_sums "${TELVARO_RESOURCES_DIR}/fonts/SHA256SUMS")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_telvaro_font_sums}")

file(STRINGS "${_telvaro_font_sums}" _telvaro_sum_lines)
foreach(_line IN LISTS _telvaro_sum_lines)
    if(NOT _line MATCHES "^([0-9a-f]+)  (.+)$")
        message(FATAL_ERROR "Malformed line in ${_telvaro_font_sums}: ${_line}")
    endif()
    set(_expected "${CMAKE_MATCH_1}")
    set(_name "${CMAKE_MATCH_2}")

    # The licence is kept in the repository; the faces are fetched.
    if(_name STREQUAL "LICENSE.md")
        set(_file "${TELVARO_RESOURCES_DIR}/fonts/LICENSE.md")
    else()
        set(_file "${TELVARO_FONTS_DIR}/${_name}")
    endif()

    if(NOT EXISTS "${_file}")
        message(FATAL_ERROR "The typeface file ${_file} is missing: ${_telvaro_fetch_hint}.")
    endif()
    file(SHA256 "${_file}" _actual)
    if(NOT _actual STREQUAL _expected)
        message(FATAL_ERROR "${_file} does not match its recorded checksum: ${_telvaro_fetch_hint}.")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_file}")
endforeach()

set(TELVARO_FONT_REGULAR "${TELVARO_FONTS_DIR}/SourceSansPro-Regular.ttf")
set(TELVARO_FONT_ITALIC "${TELVARO_FONTS_DIR}/SourceSansPro-It.ttf")
set(TELVARO_FONT_BOLD "${TELVARO_FONTS_DIR}/SourceSansPro-Bold.ttf")
set(TELVARO_FONT_BOLD_ITALIC "${TELVARO_FONTS_DIR}/SourceSansPro-BoldIt.ttf")

# --- the structural check every face passes before the platform's font reader sees it -----

add_library(telvaro_font_check STATIC "${TELVARO_RESOURCES_DIR}/FontDataCheck.cpp")
target_include_directories(telvaro_font_check PUBLIC "${PROJECT_SOURCE_DIR}")

# --- the images --------------------------------------------------------------------------

juce_add_console_app(telvaro_artwork PRODUCT_NAME "Telvaro Artwork")
target_sources(telvaro_artwork PRIVATE
    "${TELVARO_RESOURCES_DIR}/images/GenerateArtwork.cpp"
    "${TELVARO_RESOURCES_DIR}/images/LogoArtwork.cpp"
    "${TELVARO_RESOURCES_DIR}/images/IconArtwork.cpp"
    "${TELVARO_RESOURCES_DIR}/FontDataCheck.cpp")
target_include_directories(telvaro_artwork PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(telvaro_artwork PRIVATE
    telvaro_juce_options
    juce::juce_graphics)
# A build tool that never ships, and every other target waits for its images: in sanitizer
# and fuzz builds it is built plainly, which takes minutes off those builds.
target_compile_options(telvaro_artwork PRIVATE -fno-sanitize=all)
target_link_options(telvaro_artwork PRIVATE -fno-sanitize=all)

set(TELVARO_ARTWORK_DIR "${CMAKE_BINARY_DIR}/resources/images")
set(_telvaro_images logo.png info-icon.png question-icon.png warning-icon.png)
list(TRANSFORM _telvaro_images PREPEND "${TELVARO_ARTWORK_DIR}/" OUTPUT_VARIABLE _telvaro_image_files)

add_custom_command(
    OUTPUT ${_telvaro_image_files}
    COMMAND telvaro_artwork "${TELVARO_ARTWORK_DIR}" "${TELVARO_FONT_REGULAR}" "${TELVARO_FONT_BOLD}"
    DEPENDS telvaro_artwork "${TELVARO_FONT_REGULAR}" "${TELVARO_FONT_BOLD}"
    COMMENT "Drawing the logo and the message-box icons"
    VERBATIM)

# --- the byte arrays ---------------------------------------------------------------------

set(_telvaro_embedded_dir "${CMAKE_BINARY_DIR}/resources/embedded")
set(_telvaro_embedded_sources)

# telvaro_embed(<array name> <file>): one generated source per resource.
function(telvaro_embed symbol file)
    set(source "${_telvaro_embedded_dir}/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${source}"
        COMMAND "${CMAKE_COMMAND}" -DINPUT=${file} -DOUTPUT=${source} -DSYMBOL=${symbol}
                -P "${TELVARO_RESOURCES_DIR}/EmbedFile.cmake"
        DEPENDS "${file}" "${TELVARO_RESOURCES_DIR}/EmbedFile.cmake"
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    set(_telvaro_embedded_sources ${_telvaro_embedded_sources} "${source}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${_telvaro_embedded_dir}")
telvaro_embed(logoPng "${TELVARO_ARTWORK_DIR}/logo.png")
telvaro_embed(infoIconPng "${TELVARO_ARTWORK_DIR}/info-icon.png")
telvaro_embed(questionIconPng "${TELVARO_ARTWORK_DIR}/question-icon.png")
telvaro_embed(warningIconPng "${TELVARO_ARTWORK_DIR}/warning-icon.png")
telvaro_embed(sourceSansProRegularTtf "${TELVARO_FONT_REGULAR}")
telvaro_embed(sourceSansProItalicTtf "${TELVARO_FONT_ITALIC}")
telvaro_embed(sourceSansProBoldTtf "${TELVARO_FONT_BOLD}")
telvaro_embed(sourceSansProBoldItalicTtf "${TELVARO_FONT_BOLD_ITALIC}")

add_library(telvaro_assets STATIC
    "${TELVARO_RESOURCES_DIR}/EmbeddedResources.h"
    ${_telvaro_embedded_sources})
target_include_directories(telvaro_assets PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(telvaro_assets PUBLIC telvaro_font_check)
