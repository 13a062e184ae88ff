#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

class JucePlugin;

// The dither engine: moves both channels of every block onto the target grid.
class Algo : public juce::Timer
{
public:
    explicit Algo (JucePlugin* owner);
    ~Algo() override;

    void timerCallback() override;

    void clearState();
    void releaseResources();
    void process (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midi, bool bypassedCall);

private:
    JucePlugin* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Algo)
};
