/*
 * Keeps the expected colours as data, separate from the look-and-feel under test, so a test can
 * compare the two. Each row pairs a JUCE identifier with the number it should have and the ARGB
 * value expected under it. A caller can walk the rows itself for a message per colour, or ask
 * holdsWholeColourTable for a single yes or no about a finished look-and-feel.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The 32 colours the look-and-feel sets over JUCE's defaults, with their identifiers'
// numeric values, which stored layouts and other code may rely on.
struct ColourEntry
{
    // Only labels a failure message; nothing is looked up by it.
    const char* name;
    // Taken from JUCE's own enum at compile time, so it follows whatever JUCE version is built
    // against.
    int id;
    // The same identifier written out as a number. Comparing it with id shows a renumbering in
    // JUCE, which id alone would silently follow.
    int idValue;
    // Alpha sits in the top byte: 0xB3808080 is mid grey at alpha 179 of 255, about 70 percent,
    // and 0x00000000 is fully transparent.
    juce::uint32 argb;
};

// Being inline, the table is one object shared by every source file that includes it.
// ColourTableTest.cpp asserts its length at compile time, so adding or removing a row means
// changing that count too.
inline const ColourEntry colourTable[] {
    { "PopupMenu text", juce::PopupMenu::textColourId, 0x1000600, 0xFF000000 },
    { "PopupMenu background", juce::PopupMenu::backgroundColourId, 0x1000700, 0xFFFFFFFF },
    { "PopupMenu highlighted text", juce::PopupMenu::highlightedTextColourId, 0x1000800, 0xFFFFFFFF },
    { "PopupMenu highlighted background", juce::PopupMenu::highlightedBackgroundColourId, 0x1000900, 0xFF3875D7 },
    { "ComboBox button", juce::ComboBox::buttonColourId, 0x1000D00, 0xFFBBBBFF },
    { "ComboBox outline", juce::ComboBox::outlineColourId, 0x1000C00, 0xB3808080 },
    { "ToggleButton text", juce::ToggleButton::textColourId, 0x1006501, 0x99000000 },
    { "TextButton text on", juce::TextButton::textColourOnId, 0x1000103, 0xFFF2F0EE },
    { "TextButton text off", juce::TextButton::textColourOffId, 0x1000102, 0xFFF2F0EE },
    { "TextButton button", juce::TextButton::buttonColourId, 0x1000100, 0xFF306CF5 },
    { "TextButton button on", juce::TextButton::buttonOnColourId, 0x1000101, 0xFFE03931 },
    { "ListBox outline", juce::ListBox::outlineColourId, 0x1002810, 0xB3808080 },
    { "ScrollBar background", juce::ScrollBar::backgroundColourId, 0x1000300, 0x00000000 },
    { "ScrollBar thumb", juce::ScrollBar::thumbColourId, 0x1000400, 0xFFFFFFFF },
    { "Slider thumb", juce::Slider::thumbColourId, 0x1001300, 0xFF306CF5 },
    { "Slider track", juce::Slider::trackColourId, 0x1001310, 0xFFFFFFFF },
    { "Slider text box outline", juce::Slider::textBoxOutlineColourId, 0x1001700, 0xB3808080 },
    { "Slider rotary fill", juce::Slider::rotarySliderFillColourId, 0x1001311, 0xFFFFFFFF },
    { "ProgressBar background", juce::ProgressBar::backgroundColourId, 0x1001900, 0xFFFFFFFF },
    { "ProgressBar foreground", juce::ProgressBar::foregroundColourId, 0x1001A00, 0xFFAAAAEE },
    { "TextEditor text", juce::TextEditor::textColourId, 0x1000201, 0xFF545454 },
    { "TextEditor outline", juce::TextEditor::outlineColourId, 0x1000205, 0xFF8F8F8F },
    { "TextEditor shadow", juce::TextEditor::shadowColourId, 0x1000207, 0xFFFFFFFF },
    { "TextEditor background", juce::TextEditor::backgroundColourId, 0x1000200, 0xFFFFFFFF },
    { "TextEditor focused outline", juce::TextEditor::focusedOutlineColourId, 0x1000206, 0xFF4682B4 },
    { "TextEditor highlighted text", juce::TextEditor::highlightedTextColourId, 0x1000203, 0xFFFFFFFF },
    { "TextEditor highlight", juce::TextEditor::highlightColourId, 0x1000202, 0xFF3875D7 },
    { "AlertWindow background", juce::AlertWindow::backgroundColourId, 0x1001800, 0xFFEDEDED },
    { "AlertWindow text", juce::AlertWindow::textColourId, 0x1001810, 0xFF000000 },
    { "AlertWindow outline", juce::AlertWindow::outlineColourId, 0x1001820, 0xFF666666 },
    { "Label text", juce::Label::textColourId, 0x1000281, 0xFF404040 },
    { "Label background", juce::Label::backgroundColourId, 0x1000280, 0xFFFFFFFF },
};

// True when the look-and-feel's table holds every one of the 32 colours above.
inline bool holdsWholeColourTable (const juce::LookAndFeel& lookAndFeel)
{
    // isColourSpecified has to come first: for an identifier that was never set, findColour
    // asserts in debug builds and falls back to black, which would match rows such as "PopupMenu
    // text" at 0xFF000000. The first mismatch ends the search.
    for (const auto& entry : colourTable)
        if (! lookAndFeel.isColourSpecified (entry.id) || lookAndFeel.findColour (entry.id).getARGB() != entry.argb)
            return false;
    // Colours set beyond the table don't affect the result, and idValue is not compared here.
    return true;
}
