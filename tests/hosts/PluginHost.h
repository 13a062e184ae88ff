#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A minimal plug-in host built on JUCE's own hosting classes. It loads the VST3 and LV2
// binaries of this build (never an installed copy) the way a JUCE-based host would, so the
// tests see the plug-in exactly as a host sees it: through the format wrapper, the
// format's parameter model and its state handling.
class PluginHost
{
public:
    enum class Format { vst3, lv2 };

    PluginHost();

    static juce::String nameOf (Format format);

    // Where the build put the binary of the format (the bundle folder).
    static juce::File builtBundle (Format format);

    // The description the format reports for the built binary; fails the running test
    // and returns an empty description when the format finds nothing.
    juce::PluginDescription describe (Format format);

    // A new instance, prepared to play; null (and a failed test) when it cannot be made.
    std::unique_ptr<juce::AudioPluginInstance> instantiate (Format format,
                                                            double sampleRate = 44100.0,
                                                            int blockSize = 512);

private:
    juce::AudioPluginFormat& formatFor (Format format);

    juce::AudioPluginFormatManager formats;
    bool lv2FolderLoaded = false;

    JUCE_DECLARE_NON_COPYABLE (PluginHost)
};
