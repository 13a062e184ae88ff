/*
 * Supplies the editor's colours and its four font faces. The constructor fills the colour table
 * and then tries to build a typeface from each font file, leaving null for one that fails the
 * check. When a font is requested, getTypefaceForFont hands out the face matching its bold and
 * italic flags, provided all four loaded and the font asks for that family by name. Any other
 * request goes to JUCE's own lookup, so unusable font data changes the lettering but not the
 * colours.
 */
#include "editor/TelvaroLookAndFeel.h"

#include "resources/EmbeddedResources.h"
#include "resources/FontDataCheck.h"

// Defines the static holder behind getInstance(); it belongs in exactly one source file.
JUCE_IMPLEMENT_SINGLETON (TelvaroLookAndFeel)

namespace
{
    // JUCE's font reader dereferences a null face when it cannot open the data, so only
    // data that passes the structural check reaches it.
    juce::Typeface::Ptr createTypeface (const TelvaroLookAndFeel::FontData& file)
    {
        // The caller stores the null, and getTypefaceForFont tests for it.
        if (! FontDataCheck::isUsableFontData (file.data, file.size))
            return nullptr;

        return juce::Typeface::createSystemTypefaceFor (file.data, file.size);
    }
}

TelvaroLookAndFeel::TelvaroLookAndFeel()
    : TelvaroLookAndFeel (embeddedFaceFiles())
{
}

// Takes the font files from the caller, so the same loading path serves data other than the
// embedded set. The default constructor delegates here.
TelvaroLookAndFeel::TelvaroLookAndFeel (const FaceFiles& files)
{
    setColourTable();

    regularTypeface = createTypeface (files.regular);
    italicTypeface = createTypeface (files.italic);
    boldTypeface = createTypeface (files.bold);
    boldItalicTypeface = createTypeface (files.boldItalic);
}

TelvaroLookAndFeel::~TelvaroLookAndFeel()
{
    // Clears the singleton pointer, so that it does not keep pointing at a destroyed object.
    clearSingletonInstance();

    boldItalicTypeface = nullptr;
    boldTypeface = nullptr;
    italicTypeface = nullptr;
    regularTypeface = nullptr;
}

TelvaroLookAndFeel::FaceFiles TelvaroLookAndFeel::embeddedFaceFiles() noexcept
{
    using namespace EmbeddedResources;

    // The fields are filled by position: regular, italic, bold, bold italic. Swapping two entries
    // would still compile but show the wrong face.
    return { { sourceSansProRegularTtf, (std::size_t) sourceSansProRegularTtfSize },
             { sourceSansProItalicTtf, (std::size_t) sourceSansProItalicTtfSize },
             { sourceSansProBoldTtf, (std::size_t) sourceSansProBoldTtfSize },
             { sourceSansProBoldItalicTtf, (std::size_t) sourceSansProBoldItalicTtfSize } };
}

void TelvaroLookAndFeel::setColourTable()
{
    // Set as a literal: the plug-in's outlines have always been 0xB3808080, while JUCE's
    // own grey with alpha 0.7 now rounds to 0xB2808080.
    constexpr juce::uint32 outlineGrey = 0xB3808080;

    // Colours are written as 0xAARRGGBB: 0x99000000 further down is black at 60 percent (153 of
    // 255), and 0x00000000 is fully transparent.
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFF000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF3875D7));
    setColour (juce::ComboBox::buttonColourId, juce::Colour (0xFFBBBBFF));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (outlineGrey));
    setColour (juce::ToggleButton::textColourId, juce::Colour (0x99000000));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xFFF2F0EE));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xFFF2F0EE));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xFF306CF5));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xFFE03931));
    // findColour returns what this table has already set, so this line must stay below the
    // ComboBox outline. The Slider thumb depends on the TextButton colour in the same way, and the
    // Slider text box on this same outline.
    setColour (juce::ListBox::outlineColourId, findColour (juce::ComboBox::outlineColourId));
    setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::Slider::thumbColourId, findColour (juce::TextButton::buttonColourId));
    setColour (juce::Slider::trackColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::Slider::textBoxOutlineColourId, findColour (juce::ComboBox::outlineColourId));
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xFFAAAAEE));
    setColour (juce::TextEditor::textColourId, juce::Colour (0xFF545454));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xFF8F8F8F));
    setColour (juce::TextEditor::shadowColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xFF4682B4));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF3875D7));
    setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xFFEDEDED));
    setColour (juce::AlertWindow::textColourId, juce::Colour (0xFF000000));
    setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xFF666666));
    setColour (juce::Label::textColourId, juce::Colour (0xFF404040));
    setColour (juce::Label::backgroundColourId, juce::Colour (0xFFFFFFFF));
}

juce::Typeface::Ptr TelvaroLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // All four or none: with one face missing, the family is left to JUCE entirely, so that styles
    // from different sources are not mixed.
    const auto haveAllFaces = regularTypeface != nullptr && italicTypeface != nullptr
                           && boldTypeface != nullptr && boldItalicTypeface != nullptr;
    const auto& name = font.getTypefaceName();

    // The order of the tests matters: haveAllFaces guards the call through regularTypeface. The
    // check for an empty name keeps an unnamed font from matching a face that has no name either.
    if (haveAllFaces && name.isNotEmpty() && name == regularTypeface->getName())
    {
        // Tested before the single styles, since a bold italic font would otherwise stop at the
        // bold test and lose its slant.
        if (font.isBold() && font.isItalic())
            return boldItalicTypeface;

        if (font.isBold())
            return boldTypeface;

        if (font.isItalic())
            return italicTypeface;

        return regularTypeface;
    }

    // Also serves fonts of other families, such as JUCE's default sans-serif placeholder name.
    return juce::LookAndFeel::getTypefaceForFont (font);
}
