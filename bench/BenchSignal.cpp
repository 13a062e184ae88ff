/*
 * Fills both channels with sines plus pseudo-random noise from a fixed seed, so every call gives
 * the same samples.
 */
#include "bench/BenchSignal.h"

#include <cmath>
#include <cstdint>

BenchSignal BenchSignal::make()
{
    BenchSignal signal;
    signal.left.resize (numSamples);
    signal.right.resize (numSamples);

    constexpr double twoPi = 6.283185307179586;
    uint32_t noise = 12345u;

    const auto nextNoise = [&noise]
    {
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 lie in 0 to just under 1, so the result runs from -0.5
        // to just under 0.5.
        return static_cast<double> (noise >> 8) / 16777216.0 - 0.5;
    };

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = static_cast<double> (i) / sampleRate;
        const double tone = 0.3 * std::sin (twoPi * 220.0 * t) + 0.1 * std::sin (twoPi * 1375.0 * t);
        signal.left[static_cast<size_t> (i)] = static_cast<float> (tone + 0.05 * nextNoise());
        signal.right[static_cast<size_t> (i)] = static_cast<float> (0.8 * tone + 0.2 * std::sin (twoPi * 3010.0 * t)
                                                                    + 0.05 * nextNoise());
    }

    return signal;
}
