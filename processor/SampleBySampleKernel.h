#pragma once

// The engine's sample-by-sample loop, for shaped stretches and for the few unshaped samples
// left over after the vector kernels. Included at the end of DitherEngine.h.
//
// Shaped samples form one chain through the error memory: each sample's filter output needs
// the error of the one before. The loop therefore does everything else a sample needs (its
// parameters, its dither, the scaling, the output) in the same iteration as the chain step,
// where the processor runs it while the chain waits, instead of in passes of its own before
// or after the chain, which the chain would have to wait for. Only the generator's refills
// stay outside, between groups of samples: too long to hide, they would stall the chain
// wherever they fell. The two channels go side by side in the lanes of one vector, and the
// state stays in registers for the whole stretch.

#include <emmintrin.h>

template <DitherGrid::DitherKind kind, int taps, class ContinueAt>
int DitherEngine::runSampleBySample (float* left, float* right, int numSamples, DitherGrid::Block block,
                                     const double* coefficients, const uint32_t* words, ContinueAt&& continueAt) noexcept
{
    using DitherGrid::DitherKind;

    const __m128i mask = _mm_set1_epi32 (static_cast<int> (block.mask));
    const __m128i notMask = _mm_set1_epi32 (static_cast<int> (~block.mask));
    const __m128i offset = _mm_set1_epi32 (block.offset);
    const __m128 lowLimit = _mm_set1_ps (-DitherGrid::inputLimit);
    const __m128 highLimit = _mm_set1_ps (DitherGrid::inputLimit);
    const __m128 toUnits = _mm_set1_ps (DitherGrid::unitsPerFullScale);
    const __m128 toFullScale = _mm_set1_ps (DitherGrid::fullScalePerUnit);
    const __m128i infinityBits = _mm_set1_epi32 (0x7f800000);
    const __m128i magnitudeBits = _mm_set1_epi32 (0x7fffffff);
    const __m128i allOnes = _mm_set1_epi32 (-1);

    constexpr size_t entries = taps > 0 ? taps : 1;
    __m128d c[entries];
    __m128d h[entries];

    for (int k = 0; k < taps; ++k)
    {
        c[k] = _mm_set1_pd (coefficients[k]);
        h[k] = _mm_load_pd (state.history[k]);
    }

    __m128i error = _mm_load_si128 (reinterpret_cast<const __m128i*> (state.error));
    __m128i prevRandom = _mm_load_si128 (reinterpret_cast<const __m128i*> (state.prevRandom));

    int i = 0;

    for (; i < numSamples; ++i)
    {
        if (! continueAt (i))
            break;

        // Lanes 0 and 1 carry left and right; lanes 2 and 3 are never stored.
        const __m128 sample = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));

        __m128i dither = _mm_setzero_si128();

        if constexpr (kind == DitherKind::tpdf)
        {
            const auto* sampleWords = reinterpret_cast<const __m128i*> (words + 4 * i);   // aL aR bL bR
            const __m128i drawn = _mm_and_si128 (_mm_loadu_si128 (sampleWords), mask);
            const __m128i second = _mm_shuffle_epi32 (drawn, _MM_SHUFFLE (3, 2, 3, 2));
            dither = _mm_sub_epi32 (second, drawn);
            prevRandom = second;
        }
        else if constexpr (kind == DitherKind::highPassTpdf)
        {
            const auto* sampleWords = reinterpret_cast<const __m128i*> (words + 2 * i);   // bL bR
            const __m128i drawn = _mm_and_si128 (_mm_loadl_epi64 (sampleWords), mask);
            dither = _mm_sub_epi32 (drawn, prevRandom);
            prevRandom = drawn;
        }

        // A NaN or an infinity enters as 0, with a mask and an offset that make its error 0.
        const __m128i finite = _mm_cmpgt_epi32 (infinityBits, _mm_and_si128 (_mm_castps_si128 (sample), magnitudeBits));
        const __m128 limited = _mm_min_ps (_mm_max_ps (sample, lowLimit), highLimit);
        const __m128i x = _mm_and_si128 (_mm_cvttps_epi32 (_mm_mul_ps (limited, toUnits)), finite);
        const __m128i ditherPlusOffset = _mm_and_si128 (_mm_add_epi32 (dither, offset), finite);
        const __m128i laneNotMask = _mm_or_si128 (notMask, _mm_andnot_si128 (finite, allOnes));
        const __m128i xWithDither = _mm_add_epi32 (x, ditherPlusOffset);

        __m128i q, v;

        if constexpr (taps > 0)
        {
            // The products are summed in tap order, newest error first, each one rounded on
            // its own: that order fixes the bits of every output.
            h[0] = _mm_cvtepi32_pd (error);
            __m128d y = _mm_mul_pd (c[0], h[0]);

            for (int k = 1; k < taps; ++k)
                y = _mm_add_pd (y, _mm_mul_pd (c[k], h[k]));

            for (int k = taps - 1; k > 0; --k)
                h[k] = h[k - 1];

            const __m128i filtered = _mm_cvttpd_epi32 (y);
            q = _mm_and_si128 (_mm_sub_epi32 (xWithDither, filtered), laneNotMask);
            v = _mm_sub_epi32 (x, filtered);
        }
        else
        {
            q = _mm_and_si128 (xWithDither, laneNotMask);
            v = x;
        }

        error = _mm_sub_epi32 (q, v);

        const __m128 out = _mm_and_ps (_mm_mul_ps (_mm_cvtepi32_ps (q), toFullScale), _mm_castsi128_ps (finite));
        _mm_store_ss (left + i, out);
        _mm_store_ss (right + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    for (int k = 0; k < taps; ++k)
        _mm_store_pd (state.history[k], h[k]);

    _mm_storel_epi64 (reinterpret_cast<__m128i*> (state.error), error);

    if constexpr (kind != DitherKind::off)
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (state.prevRandom), prevRandom);

    return i;
}

template <class Controls>
int DitherEngine::processShapedStretch (float* left, float* right, Cursor& cursor, int numSamples,
                                        DitherGrid::Block block, const NoiseShapingCurves::Curve& curve,
                                        const Controls& controls) noexcept
{
    using DitherGrid::DitherKind;

    switch (DitherGrid::ditherKindOf (cursor.controls.ditherType))
    {
        case DitherKind::off:
            return curve.numTaps == 5 ? runShaped<DitherKind::off, 5> (left, right, cursor, numSamples, block, curve, controls)
                                      : runShaped<DitherKind::off, 9> (left, right, cursor, numSamples, block, curve, controls);
        case DitherKind::tpdf:
            return curve.numTaps == 5 ? runShaped<DitherKind::tpdf, 5> (left, right, cursor, numSamples, block, curve, controls)
                                      : runShaped<DitherKind::tpdf, 9> (left, right, cursor, numSamples, block, curve, controls);
        case DitherKind::highPassTpdf:
            return curve.numTaps == 5 ? runShaped<DitherKind::highPassTpdf, 5> (left, right, cursor, numSamples, block, curve, controls)
                                      : runShaped<DitherKind::highPassTpdf, 9> (left, right, cursor, numSamples, block, curve, controls);
    }

    return 0;
}

// The random words come from the generator in groups made ready before the loop starts: a
// refill inside the loop would fill the processor with work the chain then waits behind.
// Words made ready but not used (the stretch ended early) stay for the next draws.
template <DitherGrid::DitherKind kind, int taps, class Controls>
int DitherEngine::runShaped (float* left, float* right, Cursor& cursor, int numSamples, DitherGrid::Block block,
                             const NoiseShapingCurves::Curve& curve, const Controls& controls) noexcept
{
    constexpr int draws = DitherGrid::drawsPerSample (kind);
    const int group = draws > 0 ? BulkMersenneTwister::maxTake / draws : numSamples;

    const SampleControls current = cursor.controls;
    const int start = cursor.index;
    cursor.followingRead = false;
    int done = 0;

    while (true)
    {
        const int first = start + done;
        const int length = numSamples - first < group ? numSamples - first : group;
        const uint32_t* words = draws > 0 ? random.peek (draws * length) : nullptr;

        // Reads the parameters of each sample just before it is processed, except those of the
        // stretch's first sample, which chose this loop; the stretch ends at the first sample
        // whose parameters differ.
        const auto continueAt = [&] (int i)
        {
            if (first + i == start)
                return true;

            const SampleControls next = controls.beforeSample (first + i);

            if (! next.differsFrom (current))
                return true;

            cursor.following = next;
            cursor.followingRead = true;
            return false;
        };

        const int ran = runSampleBySample<kind, taps> (left + first, right + first, length, block, curve.coefficients,
                                                       words, continueAt);
        if constexpr (draws > 0)
            random.skip (draws * ran);

        done += ran;

        if (first + ran == numSamples || cursor.followingRead)
            return done;
    }
}
