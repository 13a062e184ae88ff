// Draws the plug-in's logo and message-box icons and writes them as PNG files.
//
//   telvaro_artwork <output folder> <Source Sans Pro Regular .ttf> <Source Sans Pro Bold .ttf>
//
// The build runs it before the images are compiled into the plug-in.
#include "resources/FontDataCheck.h"
#include "resources/images/Artwork.h"

#include <iostream>

namespace
{
    juce::Typeface::Ptr loadFace (const juce::File& file)
    {
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data) || ! FontDataCheck::isUsableFontData (data.getData(), data.getSize()))
            return nullptr;

        auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

        if (face == nullptr || face->getName() != "Source Sans Pro")
            return nullptr;

        return face;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream appends, so start from an empty file.
        if (file.exists() && ! file.deleteFile())
            return false;

        juce::FileOutputStream out (file);

        if (out.failedToOpen())
            return false;

        juce::PNGImageFormat png;
        return png.writeImageToStream (image, out) && out.getStatus().wasOk();
    }

    int run (const juce::StringArray& args)
    {
        if (args.size() != 3)
        {
            std::cerr << "usage: telvaro_artwork <output folder> <regular .ttf> <bold .ttf>\n";
            return 2;
        }

        const juce::File folder (args[0]);
        const Artwork::Faces faces { loadFace (juce::File (args[1])), loadFace (juce::File (args[2])) };

        if (faces.regular == nullptr || faces.bold == nullptr)
        {
            std::cerr << "telvaro_artwork: cannot read Source Sans Pro from " << args[1] << " and " << args[2] << "\n";
            return 1;
        }

        if (! folder.createDirectory())
        {
            std::cerr << "telvaro_artwork: cannot create " << folder.getFullPathName() << "\n";
            return 1;
        }

        const std::pair<juce::Image, const char*> images[] {
            { Artwork::drawLogo (faces), "logo.png" },
            { Artwork::drawInfoIcon (faces), "info-icon.png" },
            { Artwork::drawQuestionIcon (faces), "question-icon.png" },
            { Artwork::drawWarningIcon (faces), "warning-icon.png" },
        };

        for (const auto& [image, name] : images)
        {
            if (! writePng (image, folder.getChildFile (name)))
            {
                std::cerr << "telvaro_artwork: cannot write " << folder.getChildFile (name).getFullPathName() << "\n";
                return 1;
            }
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto result = run (args);

    // Font lists and typeface caches are singletons that JUCE deletes here.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
