#pragma once

// Shared pieces of the engine tests: parameter sources for DitherEngine::process, test
// signals, and comparisons that name the first differing sample.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "processor/DitherEngine.h"
#include "tests/engine/ReferenceEngine.h"

namespace EngineTest
{
    // The same parameters for every sample of a block.
    struct FixedControls
    {
        int32_t ditherType = 0;
        int32_t noiseShaping = 0;
        int32_t bitDepthStep = 0;
        bool bypass = false;

        int32_t bitDepth() const { return bitDepthStep; }
        int32_t ditherTypeAtBlockStart() const { return ditherType; }
        SampleControls beforeSample (int) const { return { bypass, ditherType, noiseShaping }; }
    };

    // Parameters given sample by sample, as if another thread changed them during the block.
    // Every read is recorded, so tests can check when the engine looks at them.
    struct ScriptedControls
    {
        int32_t bitDepthStep = 0;
        int32_t blockStartDitherType = 0;
        std::vector<SampleControls> samples;
        mutable std::vector<int> reads;

        int32_t bitDepth() const { return bitDepthStep; }
        int32_t ditherTypeAtBlockStart() const { return blockStartDitherType; }

        SampleControls beforeSample (int i) const
        {
            reads.push_back (i);
            return samples.at (static_cast<size_t> (i));
        }
    };

    struct StereoSignal
    {
        std::vector<float> left, right;
        int size() const { return static_cast<int> (left.size()); }
    };

    // Silence, full-scale sines, noise, values on and next to the 16-bit and 20-bit grid
    // edges, negative-only stretches, quiet and loud passages, denormals and inputs up to the
    // working range's limit, one after the other.
    StereoSignal variedSignal (int numSamples, uint32_t seed);

    // A stretch of one kind only, for tests that need it.
    StereoSignal quietSine (int numSamples, double amplitude, double cyclesPerSample);

    uint32_t bitsOf (float value);

    ::testing::AssertionResult sameBits (const float* actual, const float* expected, int numSamples, const std::string& what);
    ::testing::AssertionResult sameBits (const StereoSignal& actual, const StereoSignal& expected);

    ::testing::AssertionResult sameState (const DitherEngine& engine, const ReferenceEngine& reference);

    // Every instruction set the engine can use on this machine, by name.
    std::vector<const VectorPath*> availablePaths();
    std::vector<std::string> availablePathNames();
    const VectorPath& pathNamed (const std::string& name);
}
