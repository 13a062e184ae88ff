// The baseline path: SSE2, which every x86-64 processor has. Four samples per step.

#include <emmintrin.h>

#include "processor/VectorKernels.h"
#include "processor/VectorPath.h"

namespace
{
    // Supplies the SSE2 operations that the VectorKernels templates take as their type argument.
    // It holds no state: the functions are static, and what must survive from one step to the
    // next, such as the high-pass carry, goes through the caller's references.
    struct Sse2
    {
        using I = __m128i;
        using F = __m128;
        static constexpr int lanes = 4;
        static constexpr int groupSize = 4;

        // Neither load nor store needs 16-byte alignment, so a pointer may start at any word, as
        // words + 4 does in tpdf.
        static I load (const uint32_t* p) noexcept       { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p)); }
        static void store (uint32_t* p, I v) noexcept    { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), v); }
        static I set1 (uint32_t v) noexcept              { return _mm_set1_epi32 (static_cast<int> (v)); }
        static I set1i (int32_t v) noexcept              { return _mm_set1_epi32 (v); }
        static I zero() noexcept                         { return _mm_setzero_si128(); }
        static I andv (I a, I b) noexcept                { return _mm_and_si128 (a, b); }
        static I orv (I a, I b) noexcept                 { return _mm_or_si128 (a, b); }
        static I xorv (I a, I b) noexcept                { return _mm_xor_si128 (a, b); }
        static I add (I a, I b) noexcept                 { return _mm_add_epi32 (a, b); }
        static I sub (I a, I b) noexcept                 { return _mm_sub_epi32 (a, b); }
        // The comparison is signed: a lane holding 0x80000000 counts as the smallest value, not as
        // a large one. A true lane becomes all ones and a false one zero, ready for use with andv.
        static I cmpgt (I a, I b) noexcept               { return _mm_cmpgt_epi32 (a, b); }
        // The shift count is a template argument because the intrinsic takes an immediate. This
        // shift fills with zeros from the top, whereas sra repeats the sign bit, so sra by 1 turns
        // -3 into -2.
        template <int n> static I srl (I v) noexcept     { return _mm_srli_epi32 (v, n); }
        template <int n> static I sll (I v) noexcept     { return _mm_slli_epi32 (v, n); }
        template <int n> static I sra (I v) noexcept     { return _mm_srai_epi32 (v, n); }

        static F set1f (float v) noexcept                { return _mm_set1_ps (v); }
        static F mulf (F a, F b) noexcept                { return _mm_mul_ps (a, b); }
        // Operand order matters for NaN: minf and maxf return b when either operand is NaN, so
        // swapping the arguments changes the result for such input.
        static F minf (F a, F b) noexcept                { return _mm_min_ps (a, b); }
        static F maxf (F a, F b) noexcept                { return _mm_max_ps (a, b); }
        static F andf (F a, F b) noexcept                { return _mm_and_ps (a, b); }
        // Rounds toward zero whatever the current rounding mode, so -1.7 becomes -1. NaN and
        // values outside the int32 range give 0x80000000, so limits have to be applied before the
        // conversion.
        static I truncate (F v) noexcept                 { return _mm_cvttps_epi32 (v); }
        static F toFloat (I v) noexcept                  { return _mm_cvtepi32_ps (v); }
        // castToInt and castToFloat keep the bits and convert nothing: 1.0f becomes 0x3f800000,
        // not 1. Use truncate and toFloat to convert values.
        static I castToInt (F v) noexcept                { return _mm_castps_si128 (v); }
        static F castToFloat (I v) noexcept              { return _mm_castsi128_ps (v); }

        // lo = [L0 R0 L1 R1], hi = [L2 R2 L3 R3].
        static void loadPairs (const float* left, const float* right, F& lo, F& hi) noexcept
        {
            const F l = _mm_loadu_ps (left);
            const F r = _mm_loadu_ps (right);
            lo = _mm_unpacklo_ps (l, r);
            hi = _mm_unpackhi_ps (l, r);
        }

        static void storePairs (float* left, float* right, F lo, F hi) noexcept
        {
            // Undoes the interleaving of loadPairs: lanes 0 and 2 of lo and then of hi give L0 L1
            // L2 L3, and lanes 1 and 3 give the right channel.
            _mm_storeu_ps (left, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0)));
            _mm_storeu_ps (right, _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        // Sixteen words, four per sample: aL aR bL bR. The dither is b - a in each lane.
        static void tpdf (const uint32_t* words, I mask, I& ditherLo, I& ditherHi, I& lastDraws) noexcept
        {
            const I w0 = _mm_and_si128 (load (words), mask);
            const I w1 = _mm_and_si128 (load (words + 4), mask);
            const I w2 = _mm_and_si128 (load (words + 8), mask);
            const I w3 = _mm_and_si128 (load (words + 12), mask);

            // Each register holds one sample, aL aR bL bR. Joining the upper halves of two gives
            // bL bR bL bR for two neighbouring samples, the same lane order as loadPairs, and the
            // lower halves give the matching a draws.
            const I bLo = _mm_unpackhi_epi64 (w0, w1);
            const I bHi = _mm_unpackhi_epi64 (w2, w3);
            // With a = 3 and b = 10 the lane holds 7, and with the draws swapped it holds -7. The
            // difference is signed, so it is exact as long as the mask leaves the top bit clear.
            ditherLo = _mm_sub_epi32 (bLo, _mm_unpacklo_epi64 (w0, w1));
            ditherHi = _mm_sub_epi32 (bHi, _mm_unpacklo_epi64 (w2, w3));
            // The top pair of bHi holds the b draws of sample 3, the last of the group, which is
            // the half that storeLastPair extracts.
            lastDraws = bHi;
        }

        // The previous draws travel in the top pair of the carry.
        static I carryFrom (const uint32_t* prevRandom) noexcept
        {
            // _mm_set_epi32 takes the highest lane first, so prevRandom[0] lands in lane 2 and
            // prevRandom[1] in lane 3. The zeros below are never used, since highPassTpdf reads
            // only the upper half of the carry. No mask is applied here, so the stored draws must
            // already be masked.
            return _mm_set_epi32 (static_cast<int> (prevRandom[1]), static_cast<int> (prevRandom[0]), 0, 0);
        }

        // Writes back the two lanes that carryFrom fills, so a run can continue where the previous
        // one stopped.
        static void storeCarry (I carry, uint32_t* prevRandom) noexcept
        {
            storeLastPair (carry, reinterpret_cast<int32_t*> (prevRandom));
        }

        // Eight words, two per sample: bL bR. The dither is each draw minus the one before.
        static void highPassTpdf (const uint32_t* words, I mask, I& carry, I& ditherLo, I& ditherHi) noexcept
        {
            const I w0 = _mm_and_si128 (load (words), mask);       // samples 0, 1
            const I w1 = _mm_and_si128 (load (words + 4), mask);   // samples 2, 3

            // Selector 1 joins the upper half of the first operand to the lower half of the
            // second, which lines up each sample with the one before it. With a carry ending in 5
            // 7 and w0 = 9 4 2 8, before0 is 5 7 9 4 and ditherLo is 4 -3 -7 4.
            const I before0 = _mm_castpd_si128 (_mm_shuffle_pd (_mm_castsi128_pd (carry), _mm_castsi128_pd (w0), 1));
            const I before1 = _mm_castpd_si128 (_mm_shuffle_pd (_mm_castsi128_pd (w0), _mm_castsi128_pd (w1), 1));
            ditherLo = _mm_sub_epi32 (w0, before0);
            ditherHi = _mm_sub_epi32 (w1, before1);
            // Replaced only after before0 has used the old value. The top pair of w1 is sample 3,
            // the predecessor of the next group's first sample.
            carry = w1;
        }

        static void storeLastPair (I v, int32_t* pair) noexcept
        {
            // Moves the upper half down because the store writes the low eight bytes. Exactly two
            // values are written, so pair needs no room beyond them.
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (pair), _mm_unpackhi_epi64 (v, v));
        }
    };

    void refillSse2 (uint32_t* state, uint32_t* tempered) noexcept { VectorKernels::refill<Sse2> (state, tempered); }
    void offSse2 (UnshapedRun& run) noexcept                        { VectorKernels::unshapedOff<Sse2> (run); }
    void tpdfSse2 (UnshapedRun& run) noexcept                       { VectorKernels::unshapedTpdf<Sse2> (run); }
    void highPassTpdfSse2 (UnshapedRun& run) noexcept               { VectorKernels::unshapedHighPassTpdf<Sse2> (run); }
}

const VectorPath& VectorPath::sse2() noexcept
{
    // A compile-time constant with static storage, so the returned reference stays valid for the
    // whole program. The four functions are passed by position and three share one signature, so
    // swapping those would still compile.
    static constexpr VectorPath path { "SSE2", Sse2::groupSize, refillSse2, offSse2, tpdfSse2, highPassTpdfSse2 };
    return path;
}
