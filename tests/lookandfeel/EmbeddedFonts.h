#pragma once

#include "resources/EmbeddedResources.h"

#include <cstddef>
#include <ostream>

// The four embedded font files with what each must be, for table-driven tests.
struct EmbeddedFont
{
    const char* style;
    const unsigned char* data;
    int size;
    const char* fileName;   // as fetched, under TELVARO_FONTS_DIR
    int weightClass;
    bool bold, italic;
};

inline const EmbeddedFont embeddedFonts[] {
    { "Regular", EmbeddedResources::sourceSansProRegularTtf, EmbeddedResources::sourceSansProRegularTtfSize,
      "SourceSansPro-Regular.ttf", 400, false, false },
    { "Italic", EmbeddedResources::sourceSansProItalicTtf, EmbeddedResources::sourceSansProItalicTtfSize,
      "SourceSansPro-It.ttf", 400, false, true },
    { "Bold", EmbeddedResources::sourceSansProBoldTtf, EmbeddedResources::sourceSansProBoldTtfSize,
      "SourceSansPro-Bold.ttf", 700, true, false },
    { "Bold Italic", EmbeddedResources::sourceSansProBoldItalicTtf, EmbeddedResources::sourceSansProBoldItalicTtfSize,
      "SourceSansPro-BoldIt.ttf", 700, true, true },
};

// Names the case in test output instead of dumping its bytes.
inline void PrintTo (const EmbeddedFont& font, std::ostream* out) { *out << font.style; }
