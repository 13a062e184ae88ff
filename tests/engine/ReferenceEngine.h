#pragma once

// A plain scalar dither engine written straight from the quantiser's definition, step by step:
// one boost::random::mt19937 draw at a time, one channel after the other, the scaled sample in
// 64-bit and the quantiser in 32-bit two's complement. The tests hold the real engine against
// it bit for bit; the benchmarks use it as the baseline.
//
// It reads its parameters through the same Controls interface as DitherEngine (bitDepth,
// ditherTypeAtBlockStart, beforeSample).

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>

#include "processor/DitherEngine.h"

class ReferenceEngine
{
public:
    explicit ReferenceEngine (uint32_t seed) : rng (seed) {}

    void clearState()
    {
        error[0] = error[1] = 0;

        for (int k = 0; k < 9; ++k)
            historyL[k] = historyR[k] = 0.0;
    }

    template <class Controls>
    void process (float* left, float* right, int numSamples, bool bypassedCall, const Controls& controls)
    {
        const int32_t bitDepth = controls.bitDepth();
        const uint32_t mask = bitDepth == 1 ? 255u : (bitDepth == 2 ? 15u : 0u);
        const uint32_t offset = controls.ditherTypeAtBlockStart() > 0 ? (mask + 1u) / 2u : 0u;

        if (numSamples < 1)
            return;

        for (int i = 0; i < numSamples; ++i)
        {
            const SampleControls now = controls.beforeSample (i);

            if (now.bypass || bypassedCall)
                return;

            processSample (left[i], right[i], now.ditherType, now.noiseShaping, mask, offset);
        }
    }

    boost::random::mt19937 rng;
    uint32_t prevRandom[2] { 0, 0 };
    int32_t error[2] { 0, 0 };
    double historyL[18] {};
    double historyR[18] {};

private:
    // Truncation toward zero to 64 bits; values that do not fit give the x86 result (the
    // lowest value), so the reference stays defined for any input.
    static int64_t truncateTo64 (double value)
    {
        if (! (value > -9.2e18 && value < 9.2e18))
            return INT64_MIN;

        return static_cast<int64_t> (value);
    }

    static int32_t wrap32 (uint32_t value) { return static_cast<int32_t> (value); }

    void processSample (float& left, float& right, int32_t ditherType, int32_t noiseShaping, uint32_t mask, uint32_t offset)
    {
        // 1. Scale.
        int64_t x[2] = { truncateTo64 (left * 8388608.0f), truncateTo64 (right * 8388608.0f) };

        // 2. Dither.
        int32_t d[2] = { 0, 0 };

        if (ditherType == 1)
        {
            const uint32_t aL = rng() & mask;
            const uint32_t aR = rng() & mask;
            const uint32_t bL = rng() & mask;
            const uint32_t bR = rng() & mask;
            d[0] = wrap32 (bL - aL);
            d[1] = wrap32 (bR - aR);
            prevRandom[0] = bL;
            prevRandom[1] = bR;
        }
        else if (ditherType >= 2)
        {
            const uint32_t bL = rng() & mask;
            const uint32_t bR = rng() & mask;
            d[0] = wrap32 (bL - prevRandom[0]);
            d[1] = wrap32 (bR - prevRandom[1]);
            prevRandom[0] = bL;
            prevRandom[1] = bR;
        }

        // 3. Noise shaping.
        static constexpr double curve1[] = { 2.033, -2.165, 1.959, -1.59, 0.6149 };
        static constexpr double curve2[] = { 2.847, -4.685, 6.214, -7.184, 6.639, -5.032, 3.263, -1.632, 0.4191 };
        static constexpr double curve3[] = { 2.412, -3.37, 3.937, -4.174, 3.353, -2.205, 1.281, -0.569, 0.0847 };

        const double* c = noiseShaping == 1 ? curve1 : (noiseShaping == 2 ? curve2 : (noiseShaping == 3 ? curve3 : nullptr));
        const int n = noiseShaping == 1 ? 5 : 9;

        if (c != nullptr)
        {
            double* histories[2] = { historyL, historyR };

            for (int ch = 0; ch < 2; ++ch)
            {
                double* h = histories[ch];
                h[0] = static_cast<double> (error[ch]);

                double y = 0.0;
                for (int k = 0; k < n; ++k)
                {
                    const double product = c[k] * h[k];
                    y = y + product;
                }

                for (int k = n - 1; k >= 1; --k)
                    h[k] = h[k - 1];

                x[ch] = static_cast<int64_t> (static_cast<uint64_t> (x[ch]) - static_cast<uint64_t> (truncateTo64 (y)));
            }
        }

        // 4. to 6. Quantise, write back, keep the error.
        float* samples[2] = { &left, &right };

        for (int ch = 0; ch < 2; ++ch)
        {
            const int32_t v = wrap32 (static_cast<uint32_t> (static_cast<uint64_t> (x[ch])));
            const int32_t q = wrap32 ((static_cast<uint32_t> (v) + static_cast<uint32_t> (d[ch]) + offset) & ~mask);
            *samples[ch] = static_cast<float> (q) * 1.1920928955078125e-07f;
            error[ch] = wrap32 (static_cast<uint32_t> (q) - static_cast<uint32_t> (v));
        }
    }
};
