#include "tests/lookandfeel/EmbeddedImages.h"

#include <gtest/gtest.h>

#include <iostream>

// Renders the embedded logo and icons, decoded from the bytes the plug-in carries, onto one
// sheet in the build tree for a person to look at: the logo as the About box shows it, the
// icons on a message box's grey and on a dark ground (where faint fringes show), and
// enlarged twice for their edges.
TEST (ResourcePreview, WritesOneSheetWithTheLogoAndTheIcons)
{
    const auto logo = decode (embeddedImages[0]);
    const juce::Image icons[] { decode (embeddedImages[1]), decode (embeddedImages[2]), decode (embeddedImages[3]) };

    ASSERT_TRUE (logo.isValid());
    for (const auto& icon : icons)
        ASSERT_TRUE (icon.isValid());

    constexpr int margin = 20, gap = 12, icon = 70, zoomed = 140;
    const int columnX = margin + logo.getWidth() + margin;
    const int width = columnX + 3 * zoomed + 2 * gap + margin;
    const int height = margin + icon + gap + icon + gap + zoomed + margin;

    juce::Image sheet (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xffd0d3d8));

        g.setColour (juce::Colours::white);
        g.fillRect (margin - 8, margin - 8, logo.getWidth() + 16, height - 2 * margin + 16);
        g.drawImageAt (logo, margin, (height - logo.getHeight()) / 2);

        const juce::Colour grounds[] { juce::Colour (0xffededed), juce::Colour (0xff2b2d31) };
        for (int row = 0; row < 2; ++row)
        {
            const int y = margin + row * (icon + gap);
            g.setColour (grounds[row]);
            g.fillRect (columnX, y, 3 * zoomed + 2 * gap, icon);

            for (int i = 0; i < 3; ++i)
                g.drawImageAt (icons[i], columnX + i * (zoomed + gap) + (zoomed - icon) / 2, y);
        }

        const int zoomY = margin + 2 * (icon + gap);
        for (int i = 0; i < 3; ++i)
        {
            const juce::Rectangle<int> area (columnX + i * (zoomed + gap), zoomY, zoomed, zoomed);
            g.setColour (juce::Colour (0xffededed));
            g.fillRect (area);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (icons[i], area.toFloat());
        }
    }

    const juce::File file (TELVARO_RESOURCE_PREVIEW);
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }

    EXPECT_GT (file.getSize(), 0);
    std::cout << "resource preview: " << file.getFullPathName() << "\n";
}
