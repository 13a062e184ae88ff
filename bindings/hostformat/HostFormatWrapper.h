#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A small host-side binding for the plug-in format the processor was designed for, which
// has no implementation on this platform. It drives one processor instance the way that
// format's wrapper does: it creates it through createPluginFilter, sets the play
// configuration, offers the master bypass as control 1 and parameter p as control p + 2
// (each control a whole signed 32-bit range mapped linearly onto 0.0 to 1.0), prepares it,
// calls processBlock or processBlockBypassed under the processor's callback lock, carries
// the state chunk unchanged and finally releases and deletes the instance.
//
// Threads: process() belongs to the host's audio thread; everything else is called from
// outside the audio callback, and takes no lock, as in the original format.
class HostFormatWrapper : private juce::AudioProcessorListener
{
public:
    struct HostSettings
    {
        double sampleRate = 44100.0;
        bool offersVariableBlockSizes = true;
        int largestBlockSize = 0;   // 0: the host reports none
    };

    explicit HostFormatWrapper (const HostSettings& settings);
    ~HostFormatWrapper() override;

    //==============================================================================
    int getNumControls() const noexcept;   // master bypass plus one per parameter
    juce::String getControlName (int controlIndex, int maximumLength) const;
    juce::String getControlText (int controlIndex, int maximumLength) const;
    int32_t getControlValue (int controlIndex) const noexcept;
    void setControlValue (int controlIndex, int32_t value);

    bool isMasterBypassOn() const noexcept;
    int getConfiguredBlockSize() const noexcept { return blockSize; }

    static float controlValueToNormalised (int32_t value) noexcept;
    static int32_t normalisedToControlValue (float normalised) noexcept;

    //==============================================================================
    // One host block. inputs and outputs may be the same buffers; when they differ the
    // input samples are copied into the outputs first and processed there.
    void process (const float* const* inputs, float* const* outputs, int numSamples) noexcept;

    juce::MemoryBlock saveChunk() const;
    void restoreChunk (const juce::MemoryBlock& chunk);

    // Opens the plug-in view: the processor's editor, built only when none exists.
    juce::AudioProcessorEditor* openView();
    void closeView();

    juce::AudioProcessor& getProcessor() const noexcept { return *plugin; }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    bool isParameterControl (int controlIndex) const noexcept;

    std::unique_ptr<juce::AudioProcessor> plugin;
    int numParameters = 0;
    int blockSize = 0;

    std::atomic<bool> masterBypass { false };
    std::vector<std::atomic<int32_t>> parameterControls;

    juce::MidiBuffer emptyMidi;

    JUCE_DECLARE_NON_COPYABLE (HostFormatWrapper)
};
