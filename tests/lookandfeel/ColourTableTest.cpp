/*
 * Checks TelvaroLookAndFeel against the expected table, against a plain LookAndFeel_V2, and
 * through real components. Most comparisons use getARGB, so a difference of a single alpha step
 * counts as a failure. The tests build their own look-and-feel and share no state, except that the
 * last one installs its object as JUCE's global default and must take it out again.
 */
#include "editor/TelvaroLookAndFeel.h"
#include "tests/lookandfeel/ColourTable.h"

#include <gtest/gtest.h>

TEST (ColourTable, HoldsAllThirtyTwoColoursWithTheirExactValues)
{
    // A row lost from the table would otherwise just mean one check fewer, with every test still
    // passing.
    static_assert (std::size (colourTable) == 32);
    TelvaroLookAndFeel lookAndFeel;

    for (const auto& entry : colourTable)
    {
        // Adds the colour's name to any failure in this pass of the loop, since the numbers alone
        // don't tell which row broke.
        SCOPED_TRACE (entry.name);
        EXPECT_EQ (entry.id, entry.idValue) << "JUCE's identifier value";
        EXPECT_EQ (lookAndFeel.findColour (entry.id).getARGB(), entry.argb)
            << std::hex << "0x" << lookAndFeel.findColour (entry.id).getARGB();
    }

    EXPECT_TRUE (holdsWholeColourTable (lookAndFeel));
}

TEST (ColourTable, OutlineGreyIsOneStepAboveJucesOwnSeventyPercent)
{
    TelvaroLookAndFeel lookAndFeel;
    const juce::LookAndFeel_V2 base;

    // Pins JUCE's own value as well: alpha 0xB2 is 178, while the look-and-feel uses 0xB3, 179. If
    // JUCE changed its default, this line would show it.
    EXPECT_EQ (base.findColour (juce::ComboBox::outlineColourId).getARGB(), 0xB2808080u);

    // The identifiers belong to different unnamed enums, so without the casts to int the braced
    // list would have no common element type.
    for (const int id : { (int) juce::ComboBox::outlineColourId, (int) juce::ListBox::outlineColourId, (int) juce::Slider::textBoxOutlineColourId })
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), 0xB3808080u) << std::hex << id;
}

TEST (ColourTable, LeavesEveryOtherColourAtJucesDefault)
{
    TelvaroLookAndFeel lookAndFeel;
    const juce::LookAndFeel_V2 base;

    struct Kept { const char* name; int id; juce::uint32 argb; };
    // The first three rows hold literal values, so they also catch a change in JUCE's defaults;
    // the last three are read from base and only require both objects to agree.
    const Kept kept[] {
        { "TooltipWindow background", juce::TooltipWindow::backgroundColourId, 0xFFEEEEBB },
        { "TooltipWindow text", juce::TooltipWindow::textColourId, 0xFF000000 },
        { "HyperlinkButton text", juce::HyperlinkButton::textColourId, 0xCC1111EE },
        { "ComboBox background", juce::ComboBox::backgroundColourId, base.findColour (juce::ComboBox::backgroundColourId).getARGB() },
        { "ResizableWindow background", juce::ResizableWindow::backgroundColourId, base.findColour (juce::ResizableWindow::backgroundColourId).getARGB() },
        { "Label outline", juce::Label::outlineColourId, base.findColour (juce::Label::outlineColourId).getARGB() },
    };

    for (const auto& entry : kept)
        EXPECT_EQ (lookAndFeel.findColour (entry.id).getARGB(), entry.argb) << entry.name;
}

TEST (ColourTable, ComponentsFindTheColoursThroughTheDefaultLookAndFeel)
{
    TelvaroLookAndFeel lookAndFeel;
    // JUCE refers to this object without owning it. The checks below use EXPECT, which carries on
    // after a failure, so the reset at the end is still reached.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    juce::TextButton button;
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xFF306CF5u);
    juce::Label label;
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xFF404040u);

    // Must happen before lookAndFeel goes out of scope; nullptr puts JUCE's built-in default back
    // for later tests.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
