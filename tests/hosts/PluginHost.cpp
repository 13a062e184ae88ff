#include "tests/hosts/PluginHost.h"

#include "tests/hosts/PluginIdentity.h"

#include <gtest/gtest.h>

PluginHost::PluginHost()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

juce::String PluginHost::nameOf (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

juce::File PluginHost::builtBundle (Format format)
{
    // The build passes both paths in; they hold the product name, blanks included.
    return juce::File (format == Format::vst3 ? TELVARO_BUILT_VST3_BUNDLE : TELVARO_BUILT_LV2_BUNDLE);
}

juce::AudioPluginFormat& PluginHost::formatFor (Format format)
{
    const auto wanted = nameOf (format);

    for (auto* candidate : formats.getFormats())
        if (candidate->getName() == wanted)
            return *candidate;

    // Both formats are added in the constructor.
    jassertfalse;
    return *formats.getFormat (0);
}

juce::PluginDescription PluginHost::describe (Format format)
{
    auto& pluginFormat = formatFor (format);
    const auto bundle = builtBundle (format);

    if (! bundle.isDirectory())
    {
        ADD_FAILURE() << "no " << nameOf (format) << " bundle at " << bundle.getFullPathName();
        return {};
    }

    juce::OwnedArray<juce::PluginDescription> found;

    if (format == Format::vst3)
    {
        pluginFormat.findAllTypesForFile (found, bundle.getFullPathName());
    }
    else
    {
        // LV2 plug-ins are named by URI, not by file: load the bundles of the build's LV2
        // folder into the format's world (once), then look the URI up. The test's HOME has
        // no ~/.lv2, so no installed copy can answer in its place.
        if (! lv2FolderLoaded)
            pluginFormat.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                                false, false);

        lv2FolderLoaded = true;
        pluginFormat.findAllTypesForFile (found, PluginIdentity::lv2Uri);
    }

    if (found.size() != 1)
    {
        ADD_FAILURE() << nameOf (format) << " found " << found.size() << " plug-ins in "
                      << bundle.getFullPathName() << ", expected exactly one";
        return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
    }

    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::instantiate (Format format, double sampleRate, int blockSize)
{
    const auto description = describe (format);

    if (description.fileOrIdentifier.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << nameOf (format) << " instance could not be created: " << error;
        return nullptr;
    }

    instance->enableAllBuses();
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}
