#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

// The plug-in's look-and-feel: one object per loaded module, shared by every plug-in
// instance, installed as JUCE's default by each processor. Besides the colour table it
// carries the four Source Sans Pro faces compiled into the plug-in, and maps every font named
// "Source Sans Pro" to them, so that such a font draws the same on every machine.
class TelvaroLookAndFeel : public juce::LookAndFeel_V2,
                           public juce::DeletedAtShutdown
{
public:
    // The bytes of one font file.
    struct FontData
    {
        const void* data = nullptr;
        std::size_t size = 0;
    };

    // The font files for the four faces, in the order they are built.
    struct FaceFiles
    {
        FontData regular, italic, bold, boldItalic;
    };

    // The plug-in's own object, which getInstance builds: its faces come from the font files
    // compiled into the plug-in.
    TelvaroLookAndFeel();

    // Builds the faces from the given font files. Data that the platform could not read is
    // not handed to it: that face stays empty, and every font then falls back to the
    // system's typefaces.
    explicit TelvaroLookAndFeel (const FaceFiles&);

    ~TelvaroLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // The embedded font files.
    static FaceFiles embeddedFaceFiles() noexcept;

    JUCE_DECLARE_SINGLETON (TelvaroLookAndFeel, false)

private:
    void setColourTable();

    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr italicTypeface;
    juce::Typeface::Ptr boldTypeface;
    juce::Typeface::Ptr boldItalicTypeface;

    JUCE_DECLARE_NON_COPYABLE (TelvaroLookAndFeel)
};
