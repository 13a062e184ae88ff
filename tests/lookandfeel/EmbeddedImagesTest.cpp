/*
 * Checks the embedded images on two levels: what the PNG bytes say, read by readPngLayout without
 * decoding, and what the decoded pixels show. The parameterised suite runs its file checks on each
 * row of embeddedImages. The logo and icon tests below pick rows by index (0 the logo, 1 info, 2
 * question, 3 warning), so reordering that table would break them. takeCensus turns an image into
 * counts per colour class, which lets those tests describe a picture with loose thresholds.
 */
#include "tests/lookandfeel/EmbeddedImages.h"
#include "tests/lookandfeel/PngChunks.h"

#include <gtest/gtest.h>

namespace
{
    class EmbeddedImageFile : public ::testing::TestWithParam<EmbeddedImage> {};

    // Spaces are not allowed in test names, so "info icon" becomes info_icon.
    std::string nameOf (const ::testing::TestParamInfo<EmbeddedImage>& info)
    {
        return juce::String (info.param.name).replace (" ", "_").toStdString();
    }

    // How many pixels of an image fall in each colour class, for checking what an icon shows
    // without pinning its exact pixels.
    struct InkCensus
    {
        int transparent = 0, white = 0, black = 0, blue = 0, green = 0, yellowOrange = 0;
    };

    // Puts each pixel in the first class that fits, so the order of the tests matters. A pixel
    // that fits none is left out, and the counts need not add up to the image's area: a mid grey
    // of 120, 120, 120 is counted nowhere.
    InkCensus takeCensus (const juce::Image& image)
    {
        InkCensus census;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = pixels.getPixelColour (x, y);
                const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();

                // Alpha is tested first, so a faint edge pixel counts as transparent whatever its
                // colour. For an opaque 90, 160, 220 the white and black tests fail, then 220 >
                // 150 and 220 > 170 make it blue.
                if (c.getAlpha() < 200)       ++census.transparent;
                else if (r > 235 && g > 235 && b > 235) ++census.white;
                else if (r < 60 && g < 60 && b < 60) ++census.black;
                else if (b > r + 60 && b > g + 10) ++census.blue;
                else if (g > r + 50 && g > b + 50) ++census.green;
                else if (r > 200 && g > 110 && b < 110) ++census.yellowOrange;
            }
        }

        return census;
    }
}

TEST_P (EmbeddedImageFile, IsOneCompletePngWhoseCountIsItsLength)
{
    const auto& image = GetParam();
    ASSERT_GT (image.size, 0);

    // The reader stops at IEND or at a chunk that does not fit, so bytes after the end, or a count
    // cut short, show up as a failed exact fit below.
    const auto layout = readPngLayout (image.data, (size_t) image.size);

    EXPECT_TRUE (layout.hasSignature);
    ASSERT_FALSE (layout.chunks.empty());
    EXPECT_EQ (layout.chunks.front().type, "IHDR");
    EXPECT_EQ (layout.chunks.back().type, "IEND");
    EXPECT_EQ (layout.chunks.back().length, 0u);
    // The IEND chunk's last byte is the array's last byte: the count is the file's length.
    EXPECT_TRUE (layout.chunksFitExactly);
}

TEST_P (EmbeddedImageFile, IsEightBitRgbaWithoutInterlaceInItsPixelSize)
{
    const auto& image = GetParam();
    const auto layout = readPngLayout (image.data, (size_t) image.size);

    // Without a proper IHDR chunk the fields below would keep their zero defaults and say nothing
    // about the file.
    ASSERT_TRUE (layout.hasHeader);
    EXPECT_EQ (layout.width, (std::uint32_t) image.width);
    EXPECT_EQ (layout.height, (std::uint32_t) image.height);
    EXPECT_EQ (layout.bitDepth, 8);
    EXPECT_EQ (layout.colourType, 6) << "6 is truecolour with alpha";
    EXPECT_EQ (layout.interlace, 0);

    const auto decoded = decode (image);
    ASSERT_TRUE (decoded.isValid());
    EXPECT_EQ (decoded.getWidth(), image.width);
    EXPECT_EQ (decoded.getHeight(), image.height);
}

TEST_P (EmbeddedImageFile, DecodesThroughTheImageCacheToOneSharedImage)
{
    const auto& image = GetParam();
    const auto first = juce::ImageCache::getFromMemory (image.data, image.size);
    const auto second = juce::ImageCache::getFromMemory (image.data, image.size);

    ASSERT_TRUE (first.isValid());
    // Image equality compares the shared pixel data, not the pixels: two separate decodes of the
    // same bytes would be unequal here.
    EXPECT_EQ (first, second);
}

INSTANTIATE_TEST_SUITE_P (Resources, EmbeddedImageFile, ::testing::ValuesIn (embeddedImages), nameOf);

TEST (EmbeddedLogo, IsOpaqueEverywhereOnWhite)
{
    const auto logo = decode (embeddedImages[0]);
    ASSERT_TRUE (logo.isValid());

    const juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::readOnly);
    int translucent = 0;

    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            translucent += pixels.getPixelColour (x, y).getAlpha() != 255 ? 1 : 0;

    EXPECT_EQ (translucent, 0);

    // The last pixel of a 300 x 200 image is at 299, 199.
    for (const auto corner : { juce::Point<int> (0, 0), { 299, 0 }, { 0, 199 }, { 299, 199 } })
        EXPECT_EQ (pixels.getPixelColour (corner.x, corner.y).getARGB(), 0xFFFFFFFFu) << corner.toString();

    const auto census = takeCensus (logo);
    // Of 60000 pixels, more than 2000 must be something other than white. Subtracting from the
    // area also counts the shades that takeCensus puts in no class.
    EXPECT_GT (300 * 200 - census.white, 2000) << "the logo shows more than its white ground";
}

TEST (EmbeddedIcons, HaveTransparentCornersAndAnOpaqueMiddle)
{
    // Copying a table row copies its pointers, so each icon here still refers to the embedded
    // bytes.
    for (const auto& icon : { embeddedImages[1], embeddedImages[2], embeddedImages[3] })
    {
        SCOPED_TRACE (icon.name);
        const auto image = decode (icon);
        ASSERT_TRUE (image.isValid());

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        // A 3 x 3 block in each corner lies outside both the disc and the triangle.
        for (const auto corner : { juce::Point<int> (0, 0), { 67, 0 }, { 0, 67 }, { 67, 67 } })
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    EXPECT_EQ (pixels.getPixelColour (corner.x + dx, corner.y + dy).getAlpha(), 0)
                        << "at " << corner.x + dx << ", " << corner.y + dy;

        // The middle of a 70 x 70 icon.
        EXPECT_EQ (pixels.getPixelColour (35, 35).getAlpha(), 255);

        // Antialiased edges: somewhere between fully transparent and fully opaque.
        int partial = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto alpha = pixels.getPixelColour (x, y).getAlpha(); alpha > 0 && alpha < 255)
                    ++partial;

        // Hard-edged artwork would have no partly transparent pixels at all; more than 40 shows
        // that the outline is smoothed.
        EXPECT_GT (partial, 40);
    }
}

TEST (EmbeddedIcons, ShowTheirKindsColoursAndSymbol)
{
    // An icon has 4900 pixels and a disc filling it would cover about 3850, so 2000 leaves ample
    // room for the symbol, the shading and the edge.
    const auto info = takeCensus (decode (embeddedImages[1]));
    EXPECT_GT (info.blue, 2000) << "a light-blue disc";
    EXPECT_GT (info.white, 100) << "with a white letter";
    // The zero is exact: not even a blended edge pixel with alpha of 200 or more may land in
    // another icon's colour class.
    EXPECT_EQ (info.green + info.yellowOrange, 0);

    const auto question = takeCensus (decode (embeddedImages[2]));
    EXPECT_GT (question.green, 2000) << "a green disc";
    EXPECT_GT (question.white, 100) << "with a white question mark";
    EXPECT_EQ (question.blue + question.yellowOrange, 0);

    const auto warning = takeCensus (decode (embeddedImages[3]));
    EXPECT_GT (warning.yellowOrange, 1200) << "a yellow-orange triangle";
    EXPECT_GT (warning.black, 100) << "with a black exclamation mark";
    EXPECT_EQ (warning.blue + warning.green, 0);
    // A triangle covers about half the square that a disc nearly fills.
    EXPECT_GT (warning.transparent, info.transparent + 800);
}
