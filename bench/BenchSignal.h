#pragma once

#include <vector>

// Programme material for the benchmark: ten seconds of stereo at 44.1 kHz, a few partials
// with noise at moderate level, different on the two channels. The engine has no path that
// depends on the values, so any music-like signal gives the same figures.
struct BenchSignal
{
    static constexpr int sampleRate = 44100;
    static constexpr int numSamples = 10 * sampleRate;

    std::vector<float> left, right;

    static BenchSignal make();
};
