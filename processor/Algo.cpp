#include "processor/Algo.h"

#include <ctime>

#include "processor/JucePlugin.h"

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;

    // The processor's parameter fields, read at the moments the engine's contract names.
    struct ProcessorControls
    {
        const JucePlugin& plugin;

        int32_t bitDepth() const noexcept                { return plugin.bitDepth.load (relaxed); }
        int32_t ditherTypeAtBlockStart() const noexcept  { return plugin.ditherType.load (relaxed); }

        SampleControls beforeSample (int) const noexcept
        {
            return { plugin.bypass.load (relaxed), plugin.ditherType.load (relaxed), plugin.noiseShaping.load (relaxed) };
        }
    };

    constexpr int timerIntervalMs = 50;
}

Algo::Algo (JucePlugin* ownerToUse) : Algo (ownerToUse, seedFromClock()) {}

Algo::Algo (JucePlugin* ownerToUse, uint32_t seed)
    : owner (ownerToUse),
      engine (seed, VectorPath::best())
{
    startTimer (timerIntervalMs);
}

Algo::~Algo() = default;

uint32_t Algo::seedFromClock() noexcept
{
    // Whole seconds since the epoch; engines created within one second draw the same sequence.
    return static_cast<uint32_t> (std::time (nullptr));
}

void Algo::timerCallback()
{
    // Read and reset in one step: a change arriving in between stays pending for the next tick.
    const int changed = owner->takeEngineChangeIndex();

    if (changed < 0)
        return;

    // A change of "Bypass" (0) or of the A/B selector (4) alone keeps the error memory; dither
    // type, curve, bit depth and several parameters (5 and above) empty it.
    if (changed == 0 || changed == 4)
        return;

    clearRequested.store (true, std::memory_order_release);
}

void Algo::clearState()
{
    engine.clearState();
}

void Algo::releaseResources() {}

void Algo::process (juce::AudioSampleBuffer& buffer, juce::MidiBuffer&, bool bypassedCall)
{
    if (clearRequested.load (relaxed) && clearRequested.exchange (false, std::memory_order_acquire))
        engine.clearState();

    // An inactive bus can arrive with fewer than two channels; there is nothing to pair up.
    if (buffer.getNumChannels() < 2)
        return;

    float* left = buffer.getWritePointer (0);
    const int numSamples = buffer.getNumSamples();

    if (numSamples < 1)
        return;

    float* right = buffer.getWritePointer (1);
    engine.process (left, right, numSamples, bypassedCall, ProcessorControls { *owner });
}
