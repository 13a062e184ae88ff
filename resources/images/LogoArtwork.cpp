#include "resources/images/Artwork.h"

namespace
{
    const juce::Colour ink (0xff1b2333);
    const juce::Colour brandBlue (0xff306cf5);
    const juce::Colour deepBlue (0xff1a3f9e);
    const juce::Colour accentRed (0xffe03931);
    const juce::Colour makerGrey (0xff687184);

    // The mark: a badge in the brand's blue with one period of a wave drawn as a sampled
    // signal, its stems and dots set on a coarse grid of levels, so that they stand a little
    // off the smooth wave behind them: the rounding that the plug-in performs, and dithers.
    // The sample at the crossing carries the brand's red.
    void drawMark (juce::Graphics& g, juce::Rectangle<float> badge)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a86ff), badge.getTopLeft(),
                                                 deepBlue, badge.getBottomRight(), false));
        g.fillRoundedRectangle (badge, badge.getWidth() * 0.22f);

        const auto unit = badge.getWidth() / 64.0f;
        const auto area = badge.reduced (10.0f * unit, 13.0f * unit);
        const auto axis = area.getCentreY();
        const auto amplitude = 0.5f * area.getHeight();

        const auto xAt = [&] (float t) { return area.getX() + t * area.getWidth(); };
        const auto yAt = [&] (float value) { return axis - amplitude * value; };
        const auto wave = [] (float t) { return std::sin (t * juce::MathConstants<float>::twoPi); };

        const auto faint = juce::Colours::white.withAlpha (0.45f);

        g.setColour (faint);
        g.fillRect (juce::Rectangle<float> (xAt (0.0f), axis - 0.5f * unit, area.getWidth(), unit));

        juce::Path smooth;
        smooth.startNewSubPath (xAt (0.0f), yAt (0.0f));
        for (int i = 1; i <= 96; ++i)
        {
            const auto t = (float) i / 96.0f;
            smooth.lineTo (xAt (t), yAt (wave (t)));
        }
        g.strokePath (smooth, juce::PathStrokeType (1.6f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        constexpr int samples = 7;
        constexpr float levelsPerSide = 2.0f;
        const auto dot = 5.0f * unit;

        for (int i = 0; i < samples; ++i)
        {
            const auto t = ((float) i + 0.5f) / (float) samples;
            const auto level = std::round (wave (t) * levelsPerSide) / levelsPerSide;
            const juce::Point<float> top (xAt (t), yAt (level));

            g.setColour (juce::Colours::white);
            if (level != 0.0f)
                g.fillRect (juce::Rectangle<float>::leftTopRightBottom (top.x - 0.9f * unit, std::min (top.y, axis),
                                                                        top.x + 0.9f * unit, std::max (top.y, axis)));

            g.setColour (level == 0.0f ? accentRed : juce::Colours::white);
            g.fillEllipse (juce::Rectangle<float> (dot, dot).withCentre (top));
        }
    }

    struct Run
    {
        juce::String text;
        juce::Font font;
        juce::Colour colour;
    };

    // Draws runs of text one after another on one baseline, the whole line centred on x.
    void drawCentredLine (juce::Graphics& g, const std::vector<Run>& runs, float centreX, float baseline)
    {
        float width = 0.0f;
        for (const auto& run : runs)
            width += run.font.getStringWidthFloat (run.text);

        auto x = centreX - width * 0.5f;

        for (const auto& run : runs)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (run.font, run.text, x, baseline);
            g.setColour (run.colour);
            glyphs.draw (g);
            x += run.font.getStringWidthFloat (run.text);
        }
    }
}

namespace Artwork
{
    juce::Image drawLogo (const Faces& faces)
    {
        juce::Image image (juce::Image::ARGB, logoWidth, logoHeight, false);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);

        const auto centreX = (float) logoWidth * 0.5f;

        drawMark (g, juce::Rectangle<float> (62.0f, 62.0f).withCentre ({ centreX, 56.0f }));

        const auto nameFontBold = juce::Font (faces.bold).withHeight (42.0f);
        const auto nameFont = juce::Font (faces.regular).withHeight (42.0f);
        drawCentredLine (g, { { "Telvaro", nameFontBold, ink }, { " Dither", nameFont, brandBlue } }, centreX, 141.0f);

        // A hairline between product and maker, as wide as the maker's line.
        const auto makerFont = juce::Font (faces.regular).withHeight (13.5f).withExtraKerningFactor (0.12f);
        const juce::String maker ("Telvaro Audio Engineering");
        const auto makerWidth = makerFont.getStringWidthFloat (maker);

        g.setColour (juce::Colour (0xffd9dee7));
        g.fillRect (juce::Rectangle<float> (makerWidth, 1.0f).withCentre ({ centreX, 155.5f }));

        drawCentredLine (g, { { maker, makerFont, makerGrey } }, centreX, 175.0f);
        return image;
    }
}
