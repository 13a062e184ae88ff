/*
 * Checks which typeface the look-and-feel gives for a font: its own embedded face for the exact
 * name "Source Sans Pro", the base class's answer for other names or when a face is unusable. Both
 * outcomes are told apart by asking twice, in expectEmbeddedFace and expectBaseLookup: a held face
 * comes back as the same object, a looked-up one as a new object. Names alone could not tell,
 * since the system may have the same family installed.
 */
#include "editor/TelvaroLookAndFeel.h"
#include "resources/FontDataCheck.h"
#include "tests/lookandfeel/DamagedFonts.h"
#include "tests/lookandfeel/EmbeddedFonts.h"

#include <gtest/gtest.h>

namespace
{
    juce::Font sourceSansPro (int styleFlags, float height = 15.0f)
    {
        return juce::Font ("Source Sans Pro", height, styleFlags);
    }

    // An embedded face is held by the look-and-feel and handed out again and again; the
    // base lookup builds a new system typeface for every request.
    void expectEmbeddedFace (TelvaroLookAndFeel& lookAndFeel, const juce::Font& font, const juce::String& style)
    {
        // Both results are held while they are compared, so equal pointers mean one object and not
        // a reused address.
        const auto first = lookAndFeel.getTypefaceForFont (font);
        const auto second = lookAndFeel.getTypefaceForFont (font);

        ASSERT_NE (first, nullptr);
        EXPECT_EQ (first, second);
        EXPECT_EQ (first->getName(), "Source Sans Pro");
        EXPECT_EQ (first->getStyle(), style);
    }

    // Two requests must give different objects whose name and style match what the base class
    // finds. The match is against the base lookup's own result, as the fonts installed differ
    // between machines.
    void expectBaseLookup (TelvaroLookAndFeel& lookAndFeel, const juce::Font& font)
    {
        const auto first = lookAndFeel.getTypefaceForFont (font);
        const auto second = lookAndFeel.getTypefaceForFont (font);
        // The qualified name calls the base version directly, past the override under test.
        const auto base = lookAndFeel.juce::LookAndFeel::getTypefaceForFont (font);

        ASSERT_NE (first, nullptr);
        EXPECT_NE (first, second) << "a face held by the look-and-feel";
        EXPECT_EQ (first->getName(), base->getName());
        EXPECT_EQ (first->getStyle(), base->getStyle());
    }

    // Pairs a font's style flags with the embedded face they must select. Underlining is drawn by
    // JUCE and has no face of its own, so it must leave the choice unchanged.
    struct StyleCase
    {
        int flags;
        const char* face;
    };

    const StyleCase styleCases[] {
        { juce::Font::plain, "Regular" },
        { juce::Font::underlined, "Regular" },
        { juce::Font::italic, "Italic" },
        { juce::Font::bold, "Bold" },
        { juce::Font::bold | juce::Font::italic, "Bold Italic" },
        { juce::Font::bold | juce::Font::italic | juce::Font::underlined, "Bold Italic" },
    };
}

TEST (TypefaceMapping, SourceSansProResolvesToTheEmbeddedFaceOfItsStyle)
{
    TelvaroLookAndFeel lookAndFeel;

    for (const auto& styleCase : styleCases)
    {
        SCOPED_TRACE (styleCase.face);
        expectEmbeddedFace (lookAndFeel, sourceSansPro (styleCase.flags), styleCase.face);
    }

    // Height and horizontal scale play no part in the choice.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (sourceSansPro (juce::Font::bold, 9.0f)),
               lookAndFeel.getTypefaceForFont (sourceSansPro (juce::Font::bold, 40.0f).withHorizontalScale (0.5f)));
}

TEST (TypefaceMapping, EveryOtherNameGoesToTheBaseLookup)
{
    TelvaroLookAndFeel lookAndFeel;

    // The first four are near misses: other letter case, a trailing space and a shortened name.
    // They pin down that the name must match exactly.
    const juce::Font others[] {
        juce::Font ("source sans pro", 15.0f, juce::Font::plain),
        juce::Font ("SOURCE SANS PRO", 15.0f, juce::Font::bold),
        juce::Font ("Source Sans Pro ", 15.0f, juce::Font::plain),
        juce::Font ("Source Sans", 15.0f, juce::Font::italic),
        juce::Font ("DejaVu Sans", 15.0f, juce::Font::plain),
        juce::Font (15.0f, juce::Font::bold),   // JUCE's default sans-serif name
        juce::Font (juce::String(), 15.0f, juce::Font::plain),
    };

    for (const auto& font : others)
    {
        SCOPED_TRACE ("'" + font.getTypefaceName().toStdString() + "'");
        expectBaseLookup (lookAndFeel, font);
    }
}

TEST (TypefaceMapping, JuceDrawsSourceSansProWithTheEmbeddedFacesOnceInstalled)
{
    TelvaroLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // JUCE caches typefaces by name and style, so a face found before this look-and-feel was
    // installed could otherwise still be served.
    juce::Typeface::clearTypefaceCache();

    for (const auto& styleCase : styleCases)
    {
        const auto font = sourceSansPro (styleCase.flags);
        // getTypefacePtr asks the default look-and-feel, so equal pointers show that ordinary JUCE
        // drawing ends up with the held face.
        EXPECT_EQ (font.getTypefacePtr(), lookAndFeel.getTypefaceForFont (font)) << styleCase.face;
    }

    // The faces have glyphs: the text has width and ink.
    EXPECT_GT (sourceSansPro (juce::Font::plain).getStringWidthFloat ("Telvaro Dither"), 50.0f);
    juce::Path outline;
    sourceSansPro (juce::Font::bold).getTypefacePtr()->getOutlineForGlyph ('T', outline);
    EXPECT_FALSE (outline.isEmpty());

    // The default must be cleared before the local lookAndFeel is destroyed, or JUCE would keep a
    // dangling pointer. Emptying the cache then keeps the embedded faces from reaching later
    // tests.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

// Every face must be usable; one bad face sends every font to the system's typefaces,
// without the bad data ever reaching the platform's font reader.
TEST (TypefaceMapping, UnreadableFontDataFallsBackToTheSystemFaces)
{
    const auto good = TelvaroLookAndFeel::embeddedFaceFiles();

    for (const auto& damaged : damagedFonts())
    {
        SCOPED_TRACE (damaged.fault);

        // Breaks one face at a time. With broken at 2 just the bold data is bad, yet regular and
        // italic fonts must go to the base lookup as well.
        for (int broken = 0; broken < 4; ++broken)
        {
            const auto& font = embeddedFonts[broken];
            // The copy lives to the end of this round, so the pointer kept in bad stays valid for
            // as long as the look-and-feel below exists.
            const auto bytes = damagedCopy (damaged, font.data, font.size);
            const TelvaroLookAndFeel::FontData bad { damaged.nullData ? nullptr : bytes.data(), bytes.size() };

            // Starts from the good files again, so damage from the round before does not add up.
            auto files = good;
            // Must keep the order of embeddedFonts (regular, italic, bold, bold italic), because
            // broken indexes both.
            TelvaroLookAndFeel::FontData* faces[] { &files.regular, &files.italic, &files.bold, &files.boldItalic };
            *faces[broken] = bad;

            TelvaroLookAndFeel lookAndFeel (files);

            for (const auto& styleCase : styleCases)
                expectBaseLookup (lookAndFeel, sourceSansPro (styleCase.flags));
        }
    }
}

// A face that reads but has no family name cannot be matched by name: nothing resolves to
// the embedded faces then, not even a font whose own name is empty too.
TEST (TypefaceMapping, ARegularFaceWithoutAFamilyNameSendsEveryFontToTheBaseLookup)
{
    const auto nameless = withoutFamilyName (EmbeddedResources::sourceSansProRegularTtf,
                                             EmbeddedResources::sourceSansProRegularTtfSize);
    // These two checks make sure that the test reaches the naming rule: data that failed the
    // usability check would give the same fallback for another reason.
    ASSERT_TRUE (FontDataCheck::isUsableFontData (nameless.data(), nameless.size()));
    ASSERT_TRUE (juce::Typeface::createSystemTypefaceFor (nameless.data(), nameless.size())->getName().isEmpty());

    auto files = TelvaroLookAndFeel::embeddedFaceFiles();
    files.regular = { nameless.data(), nameless.size() };
    TelvaroLookAndFeel lookAndFeel (files);

    for (const auto& styleCase : styleCases)
        expectBaseLookup (lookAndFeel, sourceSansPro (styleCase.flags));

    // An empty requested name equals the face's empty family name, so a plain comparison of the
    // two would wrongly match here.
    expectBaseLookup (lookAndFeel, juce::Font (juce::String(), 15.0f, juce::Font::plain));
}
