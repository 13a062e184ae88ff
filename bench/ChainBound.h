#pragma once

// The bound that no bit-exact engine can beat with noise shaping on. Each shaped sample's
// filter output needs the error of the sample just before it, and that error needs the
// output, so one chain runs through every sample of a channel: the newest error converted
// to double, the curve's products added in tap order (no reordering is allowed, since it
// would change the bits), the sum truncated to an integer, and the next error taken from
// the quantiser. This loop does only that chain, for both channels side by side in the two
// lanes of one vector (the shortest form of it: the error never leaves the vector unit);
// everything that does not depend on the chain (scaling, dither, output) is prepared before
// it is timed.

#include <emmintrin.h>

#include <cstdint>
#include <vector>

namespace ChainBound
{
    // What the chain reads per sample, left and right side by side: the scaled input x and
    // the same plus dither and rounding offset, as the quantiser would see them.
    struct Inputs
    {
        std::vector<int32_t> x, withDither;   // [2 * sample + channel]
        uint32_t notMask;
        int numSamples() const { return static_cast<int> (x.size() / 2); }
    };

    struct State
    {
        alignas (16) double history[9][2] {};   // [entry][channel], newest first
        alignas (16) int32_t error[4] {};       // lanes 0 and 1
    };

    inline void run (const Inputs& in, const double (&coefficients)[9], State& state) noexcept
    {
        __m128d c[9], h[9];

        for (int k = 0; k < 9; ++k)
        {
            c[k] = _mm_set1_pd (coefficients[k]);
            h[k] = _mm_load_pd (state.history[k]);
        }

        const __m128i notMask = _mm_set1_epi32 (static_cast<int> (in.notMask));
        __m128i error = _mm_load_si128 (reinterpret_cast<const __m128i*> (state.error));
        const int n = in.numSamples();

        for (int i = 0; i < n; ++i)
        {
            const __m128i x = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (in.x.data() + 2 * i));
            const __m128i withDither = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (in.withDither.data() + 2 * i));

            // The first product needs no 0.0 before it: adding it cannot change the truncation.
            h[0] = _mm_cvtepi32_pd (error);
            __m128d y = _mm_mul_pd (c[0], h[0]);
            for (int k = 1; k < 9; ++k)
                y = _mm_add_pd (y, _mm_mul_pd (c[k], h[k]));

            for (int k = 8; k > 0; --k)
                h[k] = h[k - 1];

            const __m128i filtered = _mm_cvttpd_epi32 (y);
            const __m128i q = _mm_and_si128 (_mm_sub_epi32 (withDither, filtered), notMask);
            error = _mm_sub_epi32 (q, _mm_sub_epi32 (x, filtered));
        }

        for (int k = 0; k < 9; ++k)
            _mm_store_pd (state.history[k], h[k]);

        _mm_store_si128 (reinterpret_cast<__m128i*> (state.error), error);
    }
}
