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
    // MT19937: the reference in-place twist over all 624 words, each word tempered as soon as
    // it is renewed, while it is still in a register.
    inline constexpr uint32_t mtUpperMask = 0x80000000u;
    inline constexpr uint32_t mtLowerMask = 0x7fffffffu;
    inline constexpr uint32_t mtMatrix = 0x9908b0dfu;
    inline constexpr int mtWords = 624;
    inline constexpr int mtShift = 397;
    inline constexpr uint32_t mtTemperB = 0x9d2c5680u;
    inline constexpr uint32_t mtTemperC = 0xefc60000u;

    // Words 0 to 226 combine with words 397 on, which are still the old ones; words 227 to
    // 622 combine with words 0 on, which this pass has already renewed. A vector never spans
    // the boundary, and 227 words separate its reads from its writes.
    template <class Ops>
    void twistAndTemper (uint32_t* mt, uint32_t* tempered) noexcept
    {
        using I = typename Ops::I;
        constexpr int lanes = Ops::lanes;

        const auto scalarStep = [mt, tempered] (int i, int nextIndex, int farIndex)
        {
            const uint32_t y = (mt[i] & mtUpperMask) | (mt[nextIndex] & mtLowerMask);
            mt[i] = mt[farIndex] ^ (y >> 1) ^ ((y & 1u) != 0 ? mtMatrix : 0u);

            uint32_t t = mt[i];
            t ^= t >> 11;
            t ^= (t << 7) & mtTemperB;
            t ^= (t << 15) & mtTemperC;
            t ^= t >> 18;
            tempered[i] = t;
        };

        const I upper = Ops::set1 (mtUpperMask);
        const I lower = Ops::set1 (mtLowerMask);
        const I matrix = Ops::set1 (mtMatrix);
        const I temperB = Ops::set1 (mtTemperB);
        const I temperC = Ops::set1 (mtTemperC);

        const auto vectorStep = [&] (int i, int farIndex)
        {
            const I y = Ops::orv (Ops::andv (Ops::load (mt + i), upper), Ops::andv (Ops::load (mt + i + 1), lower));
            const I odd = Ops::template sra<31> (Ops::template sll<31> (y));
            const I twisted = Ops::xorv (Ops::xorv (Ops::load (mt + farIndex), Ops::template srl<1> (y)),
                                         Ops::andv (odd, matrix));
            Ops::store (mt + i, twisted);

            I t = Ops::xorv (twisted, Ops::template srl<11> (twisted));
            t = Ops::xorv (t, Ops::andv (Ops::template sll<7> (t), temperB));
            t = Ops::xorv (t, Ops::andv (Ops::template sll<15> (t), temperC));
            t = Ops::xorv (t, Ops::template srl<18> (t));
            Ops::store (tempered + i, t);
        };

        constexpr int firstPart = mtWords - mtShift;
        int i = 0;

        for (; i + lanes <= firstPart; i += lanes)
            vectorStep (i, i + mtShift);
        for (; i < firstPart; ++i)
            scalarStep (i, i + 1, i + mtShift);
        for (; i + lanes <= mtWords - 1; i += lanes)
            vectorStep (i, i - firstPart);
        for (; i < mtWords - 1; ++i)
            scalarStep (i, i + 1, i - firstPart);

        scalarStep (mtWords - 1, 0, mtShift - 1);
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

    template <class Ops>
    void refill (uint32_t* state, uint32_t* tempered) noexcept { twistAndTemper<Ops> (state, tempered); }

    template <class Ops>
    void unshapedOff (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::none> (run); }

    template <class Ops>
    void unshapedTpdf (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::tpdf> (run); }

    template <class Ops>
    void unshapedHighPassTpdf (UnshapedRun& run) noexcept { unshapedRun<Ops, Draws::highPassTpdf> (run); }
}
