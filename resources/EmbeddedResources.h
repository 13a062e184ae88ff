#pragma once

// The images and typefaces compiled into the plug-in: the complete bytes of each PNG or
// TrueType file and its length in bytes. Always pass an array together with its own count.
// The build generates the definitions from the files under resources/.
namespace EmbeddedResources
{
    // 300 x 200 logo on an opaque white ground, for the About box.
    extern const unsigned char logoPng[];
    extern const int logoPngSize;

    // 70 x 70 message-box icons with transparent corners.
    extern const unsigned char infoIconPng[];
    extern const int infoIconPngSize;
    extern const unsigned char questionIconPng[];
    extern const int questionIconPngSize;
    extern const unsigned char warningIconPng[];
    extern const int warningIconPngSize;

    // Source Sans Pro, the plug-in's typeface, in its four styles.
    extern const unsigned char sourceSansProRegularTtf[];
    extern const int sourceSansProRegularTtfSize;
    extern const unsigned char sourceSansProItalicTtf[];
    extern const int sourceSansProItalicTtfSize;
    extern const unsigned char sourceSansProBoldTtf[];
    extern const int sourceSansProBoldTtfSize;
    extern const unsigned char sourceSansProBoldItalicTtf[];
    extern const int sourceSansProBoldItalicTtfSize;
}
