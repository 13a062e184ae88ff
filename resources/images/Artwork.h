#pragma once

#include <juce_graphics/juce_graphics.h>

// The plug-in's own images, drawn in code so that anyone can regenerate them. Each function
// returns an ARGB image, which JUCE's PNG writer stores as 8-bit RGBA without interlacing.
namespace Artwork
{
    // The two faces of the plug-in's typeface that the artwork sets its text in.
    struct Faces
    {
        juce::Typeface::Ptr regular;
        juce::Typeface::Ptr bold;
    };

    constexpr int logoWidth = 300;
    constexpr int logoHeight = 200;
    constexpr int iconSize = 70;

    // The maker's logo with the product name, on an opaque white ground.
    juce::Image drawLogo (const Faces&);

    // Message-box icons on a transparent ground.
    juce::Image drawInfoIcon (const Faces&);
    juce::Image drawQuestionIcon (const Faces&);
    juce::Image drawWarningIcon (const Faces&);

    // Text as a filled outline whose ink (not its advance box) is centred on the given point,
    // so that single characters sit optically in the middle of a shape.
    juce::Path textOutlineCentredOn (const juce::String& text, const juce::Font& font, juce::Point<float> centre);
}
