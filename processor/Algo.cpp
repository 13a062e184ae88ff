#include "processor/Algo.h"

#include "processor/JucePlugin.h"

// Placeholder until the engine lands: passes audio through unchanged.
Algo::Algo (JucePlugin* ownerToUse) : owner (ownerToUse)
{
    startTimer (50);
}

Algo::~Algo() = default;

void Algo::timerCallback()
{
    owner->takeEngineChangeIndex();
}

void Algo::clearState() {}
void Algo::releaseResources() {}
void Algo::process (juce::AudioSampleBuffer&, juce::MidiBuffer&, bool) {}
