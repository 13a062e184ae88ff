#pragma once

#include "resources/EmbeddedResources.h"

#include <juce_graphics/juce_graphics.h>

#include <ostream>

// The four embedded images with what each must be, for table-driven tests.
struct EmbeddedImage
{
    const char* name;
    const unsigned char* data;
    int size;
    int width, height;
};

inline const EmbeddedImage embeddedImages[] {
    { "logo", EmbeddedResources::logoPng, EmbeddedResources::logoPngSize, 300, 200 },
    { "info icon", EmbeddedResources::infoIconPng, EmbeddedResources::infoIconPngSize, 70, 70 },
    { "question icon", EmbeddedResources::questionIconPng, EmbeddedResources::questionIconPngSize, 70, 70 },
    { "warning icon", EmbeddedResources::warningIconPng, EmbeddedResources::warningIconPngSize, 70, 70 },
};

// Names the case in test output instead of dumping its bytes.
inline void PrintTo (const EmbeddedImage& image, std::ostream* out) { *out << image.name; }

inline juce::Image decode (const EmbeddedImage& image)
{
    return juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size);
}
