/*
 * Paints the three message-box icons in code, each on its own transparent square image. The info
 * and question icons share one route: a glossy disc first, then a character from the bold face
 * laid over it with a shadow. The warning icon builds a rounded triangle instead and places a
 * thickened mark on it. All three turn their character into a path and centre it by its visible
 * shape, so they need a loaded bold face and do not use the regular one.
 */
#include "resources/images/Artwork.h"

namespace Artwork
{
    // Lays the text out at the origin, measures the resulting outline and shifts it by the
    // difference between the two centres. Ink spanning x = 2 to 10 has its centre at 6, so a
    // target of 35 moves it by 29. The starting position cancels out.
    juce::Path textOutlineCentredOn (const juce::String& text, const juce::Font& font, juce::Point<float> centre)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);

        juce::Path outline;
        glyphs.createPath (outline);

        const auto ink = outline.getBounds();
        outline.applyTransform (juce::AffineTransform::translation (centre.x - ink.getCentreX(),
                                                                    centre.y - ink.getCentreY()));
        return outline;
    }
}

namespace
{
    constexpr float size = (float) Artwork::iconSize;

    // The last argument clears the pixels. The icons do not paint their corners, which would
    // otherwise hold undefined content.
    juce::Image blankIcon()
    {
        return juce::Image (juce::Image::ARGB, Artwork::iconSize, Artwork::iconSize, true);
    }

    // A glossy disc: a vertical gradient from the light tone to the base tone, a rim a shade
    // darker, and a soft highlight across the upper half.
    void drawDisc (juce::Graphics& g, juce::Colour light, juce::Colour base, juce::Colour rim)
    {
        // The margin of 2 leaves a disc 66 across, from 2 to 68 on both axes.
        const auto disc = juce::Rectangle<float> (size, size).reduced (2.0f);

        g.setGradientFill (juce::ColourGradient::vertical (light, disc.getY(), base, disc.getBottom()));
        g.fillEllipse (disc);

        // withHeight replaces the height, so the trim only lowers the top edge. The highlight runs
        // from y = 4.5 to about 34.9, just short of the disc's middle at 35, and is inset by about
        // 10.6 on each side.
        const auto sheen = disc.reduced (disc.getWidth() * 0.16f, 0.0f)
                               .withTrimmedTop (2.5f)
                               .withHeight (disc.getHeight() * 0.46f);
        // The white reaches zero alpha at the bottom of the highlight, so its lower edge does not
        // show as a line.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.30f), sheen.getY(),
                                                           juce::Colours::white.withAlpha (0.0f), sheen.getBottom()));
        g.fillEllipse (sheen);

        // Drawn last so that it covers the edges of both fills. The line is centred on its
        // ellipse, so insetting by half its width of 1.2 puts its outer edge exactly on the disc's
        // edge.
        g.setColour (rim);
        g.drawEllipse (disc.reduced (0.6f), 1.2f);
    }

    // The symbol in white with a faint shadow below it, so that it stays crisp on the
    // lighter top of the disc.
    void drawSymbol (juce::Graphics& g, const juce::Path& symbol, juce::Colour ink, juce::Colour shadow)
    {
        // The shadow has to go first: the symbol then covers all but the sliver that the downward
        // shift of 1.2 exposes.
        g.setColour (shadow);
        g.fillPath (symbol, juce::AffineTransform::translation (0.0f, 1.2f));
        g.setColour (ink);
        g.fillPath (symbol);
    }
}

namespace Artwork
{
    juce::Image drawInfoIcon (const Faces& faces)
    {
        auto image = blankIcon();
        juce::Graphics g (image);

        drawDisc (g, juce::Colour (0xff86cbfa), juce::Colour (0xff3a98e8), juce::Colour (0xff2a7fcc));

        // The font height spans ascent and descent, not the ink, so a letter set at 66 still fits
        // inside a disc of 66.
        const auto font = juce::Font (faces.bold).withHeight (66.0f);
        drawSymbol (g, textOutlineCentredOn ("i", font, { size * 0.5f, size * 0.5f }),
                    juce::Colours::white, juce::Colour (0x40103a6e));
        return image;
    }

    juce::Image drawQuestionIcon (const Faces& faces)
    {
        auto image = blankIcon();
        juce::Graphics g (image);

        drawDisc (g, juce::Colour (0xff6fd27a), juce::Colour (0xff2e9d3f), juce::Colour (0xff238030));

        const auto font = juce::Font (faces.bold).withHeight (62.0f);
        // The shadow colour's leading 0x40 is its alpha, 64 of 255 or about a quarter, which lets
        // the disc show through.
        drawSymbol (g, textOutlineCentredOn ("?", font, { size * 0.5f, size * 0.5f }),
                    juce::Colours::white, juce::Colour (0x40124a1a));
        return image;
    }

    juce::Image drawWarningIcon (const Faces& faces)
    {
        auto image = blankIcon();
        juce::Graphics g (image);

        // With a size of 70 the corners lie at (35, 2.5), (1.5, 65) and (68.5, 65). The margins
        // leave room for the outline, which extends 0.6 beyond the path.
        const juce::Point<float> apex { size * 0.5f, 2.5f };
        const juce::Point<float> left { 1.5f, size - 5.0f };
        const juce::Point<float> right { size - 1.5f, size - 5.0f };

        juce::Path corners;
        corners.addTriangle (apex, right, left);
        const auto triangle = corners.createPathWithRoundedCorners (7.0f);

        // The gradient takes its ends from the unrounded corners, 2.5 and 65, so it spans the
        // triangle's full height.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffffd24a), apex.y,
                                                           juce::Colour (0xfff39a1a), left.y));
        g.fillPath (triangle);

        g.setColour (juce::Colour (0xffcf7c0c));
        g.strokePath (triangle, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved));

        // The mark sits at the triangle's centre of area, a third of the way up from its base.
        const auto markCentre = juce::Point<float> (size * 0.5f, left.y - (left.y - apex.y) / 3.0f + 1.0f);
        // The centre above works out as 65 - 62.5 / 3 + 1, about y = 45.2; the added 1 sets the
        // mark slightly below the centre of area.
        const auto font = juce::Font (faces.bold).withHeight (54.0f);

        // The face's mark is drawn for text; a warning wants it a little heavier.
        const auto mark = textOutlineCentredOn ("!", font, markCentre);
        g.setColour (juce::Colour (0xff1c1c1c));
        g.fillPath (mark);
        // Stroking the outline in the colour of the fill adds 0.7 on every side, half the line
        // width, and leaves the mark centred where it was.
        g.strokePath (mark, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return image;
    }
}
