#pragma once

// Kernels shared by the vector paths, written once over an instruction-set adapter `Ops`.
// Each path's translation unit instantiates them with its own adapter, declared in an
// anonymous namespace: the instantiations then stay inside that unit, so code built for a
// wider instruction set can never be picked by the linker for a caller built without it.
// For the same reason this header includes nothing that defines out-of-line functions.

#include <cstdint>

#include "processor/VectorPath.h"

namespace VectorKernels
{
    //==============================================================================
    // MT19937: the reference in-place twist over all 624 words, then the tempering.
    inline constexpr uint32_t mtUpperMask = 0x80000000u;
    inline constexpr uint32_t mtLowerMask = 0x7fffffffu;
    inline constexpr uint32_t mtMatrix = 0x9908b0dfu;
    inline constexpr int mtWords = 624;
    inline constexpr int mtShift = 397;

    // Renews state words [first, first + count) in place, as the reference twist does when it
    // reaches them, and tempers them. Called for consecutive pieces in order, it reproduces the
    // reference sequence: words 0 to 226 combine with words 397 on, which are still the old
    // ones; words 227 to 622 combine with words 0 on, which are already renewed; word 623
    // combines with the renewed word 0. A vector never spans the boundary at 227, and every
    // word a vector reads is at least one word past the last it writes, or long renewed.
    template <class Ops>
    void twistAndTemper (uint32_t* mt, int first, int count, uint32_t* tempered) noexcept
    {
        using I = typename Ops::I;
        constexpr int lanes = Ops::lanes;

        const auto scalarStep = [mt] (int i, int nextIndex, int farIndex)
        {
            const uint32_t y = (mt[i] & mtUpperMask) | (mt[nextIndex] & mtLowerMask);
            mt[i] = mt[farIndex] ^ (y >> 1) ^ ((y & 1u) != 0 ? mtMatrix : 0u);
        };

        const I upper = Ops::set1 (mtUpperMask);
        const I lower = Ops::set1 (mtLowerMask);
        const I matrix = Ops::set1 (mtMatrix);

        const auto vectorStep = [&] (int i, int farIndex)
        {
            const I y = Ops::orv (Ops::andv (Ops::load (mt + i), upper), Ops::andv (Ops::load (mt + i + 1), lower));
            const I odd = Ops::template sra<31> (Ops::template sll<31> (y));
            const I twisted = Ops::xorv (Ops::xorv (Ops::load (mt + farIndex), Ops::template srl<1> (y)),
                                         Ops::andv (odd, matrix));
            Ops::store (mt + i, twisted);
        };

        constexpr int firstPart = mtWords - mtShift;
        const int end = first + count;
        const int firstPartEnd = end < firstPart ? end : firstPart;
        const int secondPartEnd = end < mtWords - 1 ? end : mtWords - 1;
        int i = first;

        for (; i + lanes <= firstPartEnd; i += lanes)
            vectorStep (i, i + mtShift);
        for (; i < firstPartEnd; ++i)
            scalarStep (i, i + 1, i + mtShift);
        for (; i + lanes <= secondPartEnd; i += lanes)
            vectorStep (i, i - firstPart);
        for (; i < secondPartEnd; ++i)
            scalarStep (i, i + 1, i - firstPart);

        if (end == mtWords)
            scalarStep (mtWords - 1, 0, mtShift - 1);

        const I temperB = Ops::set1 (0x9d2c5680u);
        const I temperC = Ops::set1 (0xefc60000u);

        for (int j = 0; j < count; j += lanes)
        {
            I y = Ops::load (mt + first + j);
            y = Ops::xorv (y, Ops::template srl<11> (y));
            y = Ops::xorv (y, Ops::andv (Ops::template sll<7> (y), temperB));
            y = Ops::xorv (y, Ops::andv (Ops::template sll<15> (y), temperC));
            y = Ops::xorv (y, Ops::template srl<18> (y));
            Ops::store (tempered + j, y);
        }
    }

    //==============================================================================
    // The quantiser over pairs of lanes (left, right of one sample), with no shaping: the
    // sample limited to the safe working range and scaled to an integer, the dither and the
    // rounding offset added, the low bits cleared, the result scaled back. A NaN or infinite
    // sample leaves as 0.0 with no error.
    inline constexpr int32_t floatMagnitudeBits = 0x7fffffff;
    inline constexpr int32_t floatInfinityBits = 0x7f800000;
    inline constexpr float workingInputLimit = 255.99609375f;   // see DitherGrid::inputLimit
    inline constexpr float unitsPerFullScale = 8388608.0f;
    inline constexpr float fullScalePerUnit = 1.1920928955078125e-07f;

    template <class Ops>
    inline void quantise (typename Ops::F sample, typename Ops::I ditherPlusOffset, typename Ops::I notMask,
                          typename Ops::F& out, typename Ops::I& error) noexcept
    {
        using I = typename Ops::I;
        using F = typename Ops::F;

        const I finite = Ops::cmpgt (Ops::set1i (floatInfinityBits),
                                     Ops::andv (Ops::castToInt (sample), Ops::set1i (floatMagnitudeBits)));
        const F limited = Ops::minf (Ops::maxf (sample, Ops::set1f (-workingInputLimit)), Ops::set1f (workingInputLimit));
        const I x = Ops::andv (Ops::truncate (Ops::mulf (limited, Ops::set1f (unitsPerFullScale))), finite);
        const I q = Ops::andv (Ops::add (x, ditherPlusOffset), notMask);

        out = Ops::andf (Ops::mulf (Ops::toFloat (q), Ops::set1f (fullScalePerUnit)), Ops::castToFloat (finite));
        error = Ops::andv (Ops::sub (q, x), finite);
    }

    enum class Draws { none, tpdf, highPassTpdf };

    // Processes run.numSamples samples, Ops::groupSize at a time. The adapter brings the
    // samples in as pairs (lo, hi vectors holding left and right of each sample side by side)
    // and the dither words into the same lanes; the last sample's lanes are the top two of hi.
    template <class Ops, Draws draws>
    void unshapedRun (UnshapedRun& run) noexcept
    {
        using I = typename Ops::I;
        using F = typename Ops::F;

        const I mask = Ops::set1 (run.mask);
        const I notMask = Ops::set1 (~run.mask);
        const I offset = Ops::set1i (run.offset);
        const uint32_t* words = run.words;

        I carry = Ops::carryFrom (run.prevRandom);
        I lastDraws = Ops::zero();
        I lastError = Ops::zero();

        for (int i = 0; i < run.numSamples; i += Ops::groupSize)
        {
            F lo, hi;
            Ops::loadPairs (run.left + i, run.right + i, lo, hi);

            I ditherLo = Ops::zero();
            I ditherHi = Ops::zero();

            if constexpr (draws == Draws::tpdf)
            {
                Ops::tpdf (words, mask, ditherLo, ditherHi, lastDraws);
                words += 4 * Ops::groupSize;
            }
            else if constexpr (draws == Draws::highPassTpdf)
            {
                Ops::highPassTpdf (words, mask, carry, ditherLo, ditherHi);
                words += 2 * Ops::groupSize;
            }

            F outLo, outHi;
            I errorLo;
            quantise<Ops> (lo, Ops::add (ditherLo, offset), notMask, outLo, errorLo);
            quantise<Ops> (hi, Ops::add (ditherHi, offset), notMask, outHi, lastError);
            Ops::storePairs (run.left + i, run.right + i, outLo, outHi);
        }

        Ops::storeLastPair (lastError, run.error);

        if constexpr (draws == Draws::tpdf)
            Ops::storeLastPair (lastDraws, reinterpret_cast<int32_t*> (run.prevRandom));
        else if constexpr (draws == Draws::highPassTpdf)
            Ops::storeCarry (carry, run.prevRandom);
    }

    // One piece of the generator's state (see BulkMersenneTwister); the piece is a whole
    // number of vectors on every path.
    inline constexpr int refillPieceWords = 208;

    template <class Ops>
    void refill (uint32_t* state, int first, uint32_t* tempered) noexcept
    {
        static_assert (refillPieceWords % Ops::lanes == 0);
        twistAndTemper<Ops> (state, first, refillPieceWords, tempered);
    }

    template <class Ops>
    void unshapedOff (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::none> (run); }

    template <class Ops>
    void unshapedTpdf (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::tpdf> (run); }

    template <class Ops>
    void unshapedHighPassTpdf (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::highPassTpdf> (run); }
}
