#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

#include "processor/DitherEngine.h"

class JucePlugin;

// The dither engine of the processor: moves channels 0 and 1 of every block onto the 16-bit
// or 20-bit grid with TPDF or HP TPDF dither and error-feedback noise shaping, and empties
// its error memory when the timer sees a change of dither type, curve, bit depth or of
// several parameters.
class Algo : public juce::Timer
{
public:
    // Seeds the random source from the calendar clock and starts the 50 ms timer.
    explicit Algo (JucePlugin* owner);

    // The same with a chosen seed, so that tests can repeat a random sequence.
    Algo (JucePlugin* owner, uint32_t seed);

    ~Algo() override;

    void timerCallback() override;

    // Empties the error memory at once. Only for callers that no block can overlap
    // (prepareToPlay); the timer asks the audio thread to do it between blocks instead.
    void clearState();

    void releaseResources();

    void process (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midi, bool bypassedCall);

    static uint32_t seedFromClock() noexcept;

    // For tests and benchmarks: the state, and the choice of instruction set.
    DitherEngine& getEngine() noexcept { return engine; }
    bool isClearPending() const noexcept { return clearRequested.load(); }

private:
    JucePlugin* owner;
    DitherEngine engine;

    // Raised by the timer, taken by the next process call before it touches any sample, so a
    // clear never lands inside a block and the audio thread never waits for the message thread.
    std::atomic<bool> clearRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Algo)
};
