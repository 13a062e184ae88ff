#include "processor/DitherEngine.h"

#include <emmintrin.h>

using DitherGrid::DitherKind;

DitherEngine::DitherEngine (uint32_t seed, const VectorPath& path) noexcept
    : random (seed, path.refill), vectorPath (&path)
{
}

void DitherEngine::useVectorPath (const VectorPath& path) noexcept
{
    vectorPath = &path;
    random.setRefillFunction (path.refill);
}

void DitherEngine::clearState() noexcept
{
    state.error[0] = 0;
    state.error[1] = 0;

    for (auto& entry : state.history)
        entry[0] = entry[1] = 0.0;
}

void DitherEngine::processStretch (float* left, float* right, int numSamples, DitherGrid::Block block,
                                   SampleControls controls) noexcept
{
    const auto* curve = NoiseShapingCurves::forStep (controls.noiseShaping);
    const auto kind = DitherGrid::ditherKindOf (controls.ditherType);

    if (curve == nullptr)
    {
        switch (kind)
        {
            case DitherKind::off:          processUnshaped<DitherKind::off> (left, right, numSamples, block); break;
            case DitherKind::tpdf:         processUnshaped<DitherKind::tpdf> (left, right, numSamples, block); break;
            case DitherKind::highPassTpdf: processUnshaped<DitherKind::highPassTpdf> (left, right, numSamples, block); break;
        }
        return;
    }

    const double* c = curve->coefficients;
    const bool fiveTaps = curve->numTaps == 5;

    switch (kind)
    {
        case DitherKind::off:
            fiveTaps ? processSampleBySample<DitherKind::off, 5> (left, right, numSamples, block, c)
                     : processSampleBySample<DitherKind::off, 9> (left, right, numSamples, block, c);
            break;
        case DitherKind::tpdf:
            fiveTaps ? processSampleBySample<DitherKind::tpdf, 5> (left, right, numSamples, block, c)
                     : processSampleBySample<DitherKind::tpdf, 9> (left, right, numSamples, block, c);
            break;
        case DitherKind::highPassTpdf:
            fiveTaps ? processSampleBySample<DitherKind::highPassTpdf, 5> (left, right, numSamples, block, c)
                     : processSampleBySample<DitherKind::highPassTpdf, 9> (left, right, numSamples, block, c);
            break;
    }
}

// Without shaping, samples depend on each other only through the HP TPDF draws: whole groups
// go through the vector kernels, the rest of the stretch sample by sample.
template <DitherKind kind>
void DitherEngine::processUnshaped (float* left, float* right, int numSamples, DitherGrid::Block block) noexcept
{
    const int inBulk = numSamples - numSamples % vectorPath->groupSize;

    if (inBulk > 0)
        processUnshapedInBulk<kind> (left, right, inBulk, block);

    if (inBulk < numSamples)
        processSampleBySample<kind, 0> (left + inBulk, right + inBulk, numSamples - inBulk, block, nullptr);
}

template <DitherKind kind>
void DitherEngine::processUnshapedInBulk (float* left, float* right, int numSamples, DitherGrid::Block block) noexcept
{
    constexpr int draws = DitherGrid::drawsPerSample (kind);

    UnshapedRun run { left, right, numSamples, draws > 0 ? random.take (draws * numSamples) : nullptr,
                      block.mask, block.offset, { state.prevRandom[0], state.prevRandom[1] }, { 0, 0 } };

    switch (kind)
    {
        case DitherKind::off:          vectorPath->unshapedOff (run); break;
        case DitherKind::tpdf:         vectorPath->unshapedTpdf (run); break;
        case DitherKind::highPassTpdf: vectorPath->unshapedHighPassTpdf (run); break;
    }

    state.error[0] = run.error[0];
    state.error[1] = run.error[1];
    state.prevRandom[0] = run.prevRandom[0];
    state.prevRandom[1] = run.prevRandom[1];
}

// Shaped samples form one chain through the error memory, so they go one at a time, with the
// two channels side by side in the lanes of one vector. The state stays in registers for the
// whole stretch.
template <DitherKind kind, int taps>
void DitherEngine::processSampleBySample (float* left, float* right, int numSamples, DitherGrid::Block block,
                                          const double* coefficients) noexcept
{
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

    for (int i = 0; i < numSamples; ++i)
    {
        // Lanes 0 and 1 carry left and right; lanes 2 and 3 are never stored.
        const __m128 sample = _mm_unpacklo_ps (_mm_load_ss (left + i), _mm_load_ss (right + i));

        __m128i dither = _mm_setzero_si128();

        if constexpr (kind == DitherKind::tpdf)
        {
            const auto* words = reinterpret_cast<const __m128i*> (random.take (4));   // aL aR bL bR
            const __m128i drawn = _mm_and_si128 (_mm_loadu_si128 (words), mask);
            const __m128i second = _mm_shuffle_epi32 (drawn, _MM_SHUFFLE (3, 2, 3, 2));
            dither = _mm_sub_epi32 (second, drawn);
            prevRandom = second;
        }
        else if constexpr (kind == DitherKind::highPassTpdf)
        {
            const auto* words = reinterpret_cast<const __m128i*> (random.take (2));   // bL bR
            const __m128i drawn = _mm_and_si128 (_mm_loadl_epi64 (words), mask);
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
}
