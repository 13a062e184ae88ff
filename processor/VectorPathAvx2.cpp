// The AVX2 path: eight samples per step. Only this file is compiled for AVX2; it is used only
// after the processor has been asked whether it has it (VectorPath::avx2).

#include <immintrin.h>

#include "processor/VectorKernels.h"
#include "processor/VectorPath.h"

#if ! defined (__AVX2__)
 #error "This file must be compiled with AVX2 enabled (see cmake/Plugin.cmake)"
#endif

namespace
{
    // The adapter that VectorKernels instantiates for AVX2. The unshaped kernels keep eight
    // samples in two vectors, lo and hi, as left, right pairs; each function that makes dither
    // must deliver it in that same lane order, because quantise adds it lane by lane.
    struct Avx2
    {
        using I = __m256i;
        using F = __m256;
        static constexpr int lanes = 8;
        static constexpr int groupSize = 8;

        // Unaligned access is required: the twist reads from mt + i + 1 and mt + i + 397, which
        // cannot all sit on 32-byte boundaries.
        static I load (const uint32_t* p) noexcept       { return _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (p)); }
        static void store (uint32_t* p, I v) noexcept    { _mm256_storeu_si256 (reinterpret_cast<__m256i*> (p), v); }
        static I set1 (uint32_t v) noexcept              { return _mm256_set1_epi32 (static_cast<int> (v)); }
        static I set1i (int32_t v) noexcept              { return _mm256_set1_epi32 (v); }
        static I zero() noexcept                         { return _mm256_setzero_si256(); }
        static I andv (I a, I b) noexcept                { return _mm256_and_si256 (a, b); }
        static I orv (I a, I b) noexcept                 { return _mm256_or_si256 (a, b); }
        static I xorv (I a, I b) noexcept                { return _mm256_xor_si256 (a, b); }
        static I add (I a, I b) noexcept                 { return _mm256_add_epi32 (a, b); }
        static I sub (I a, I b) noexcept                 { return _mm256_sub_epi32 (a, b); }
        // The comparison is signed. quantise clears the sign bit first, so both sides are
        // non-negative and NaN or infinity bits are never below 0x7f800000.
        static I cmpgt (I a, I b) noexcept               { return _mm256_cmpgt_epi32 (a, b); }
        template <int n> static I srl (I v) noexcept     { return _mm256_srli_epi32 (v, n); }
        template <int n> static I sll (I v) noexcept     { return _mm256_slli_epi32 (v, n); }
        // Copies of the sign bit fill from the top, so sll<31> then sra<31> turns an odd word into
        // all ones and an even one into zero.
        template <int n> static I sra (I v) noexcept     { return _mm256_srai_epi32 (v, n); }

        static F set1f (float v) noexcept                { return _mm256_set1_ps (v); }
        static F mulf (F a, F b) noexcept                { return _mm256_mul_ps (a, b); }
        static F minf (F a, F b) noexcept                { return _mm256_min_ps (a, b); }
        // When an operand is NaN the second one is returned, so operand order matters: a NaN
        // sample becomes the lower limit here, and quantise's finite mask clears it later.
        static F maxf (F a, F b) noexcept                { return _mm256_max_ps (a, b); }
        static F andf (F a, F b) noexcept                { return _mm256_and_ps (a, b); }
        // Values outside int32 would become 0x80000000. The input limit prevents that:
        // 255.99609375 * 8388608 is 2147450880, below 2147483648.
        static I truncate (F v) noexcept                 { return _mm256_cvttps_epi32 (v); }
        static F toFloat (I v) noexcept                  { return _mm256_cvtepi32_ps (v); }
        static I castToInt (F v) noexcept                { return _mm256_castps_si256 (v); }
        static F castToFloat (I v) noexcept              { return _mm256_castsi256_ps (v); }

        // Unpacking works within each 128-bit half, so the pairs come out as
        // lo = [s0 s1 | s4 s5] and hi = [s2 s3 | s6 s7] (each sN a left, right pair).
        static void loadPairs (const float* left, const float* right, F& lo, F& hi) noexcept
        {
            const F l = _mm256_loadu_ps (left);
            const F r = _mm256_loadu_ps (right);
            lo = _mm256_unpacklo_ps (l, r);
            hi = _mm256_unpackhi_ps (l, r);
        }

        static void storePairs (float* left, float* right, F lo, F hi) noexcept
        {
            // Takes the even elements for left and the odd ones for right. Within each half, l0 r0
            // l1 r1 and l2 r2 l3 r3 give l0 l1 l2 l3, so this undoes loadPairs without crossing
            // halves.
            _mm256_storeu_ps (left, _mm256_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0)));
            _mm256_storeu_ps (right, _mm256_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        // Thirty-two words, four per sample (aL aR bL bR), rearranged into the pair lanes.
        static void tpdf (const uint32_t* words, I mask, I& ditherLo, I& ditherHi, I& lastDraws) noexcept
        {
            // Each load holds two samples, one per 128-bit half: w01 is [a0 b0 | a1 b1].
            const I w01 = _mm256_and_si256 (load (words), mask);
            const I w23 = _mm256_and_si256 (load (words + 8), mask);
            const I w45 = _mm256_and_si256 (load (words + 16), mask);
            const I w67 = _mm256_and_si256 (load (words + 24), mask);

            // 0x20 joins the two low halves and 0x31 the two high ones, giving s04 = [a0 b0 | a4
            // b4] and s15 = [a1 b1 | a5 b5].
            const I s04 = _mm256_permute2x128_si256 (w01, w45, 0x20);
            const I s15 = _mm256_permute2x128_si256 (w01, w45, 0x31);
            const I s26 = _mm256_permute2x128_si256 (w23, w67, 0x20);
            const I s37 = _mm256_permute2x128_si256 (w23, w67, 0x31);

            // The high 64 bits of each half are the b draws, so bLo is [b0 b1 | b4 b5], the order
            // of lo. The dither is b minus a.
            const I bLo = _mm256_unpackhi_epi64 (s04, s15);
            const I bHi = _mm256_unpackhi_epi64 (s26, s37);
            ditherLo = _mm256_sub_epi32 (bLo, _mm256_unpacklo_epi64 (s04, s15));
            ditherHi = _mm256_sub_epi32 (bHi, _mm256_unpacklo_epi64 (s26, s37));
            // The top pair is sample 7's b draws, which unshapedRun stores in prevRandom after the
            // last group.
            lastDraws = bHi;
        }

        // The previous draws travel in the bottom pair of the carry.
        static I carryFrom (const uint32_t* prevRandom) noexcept
        {
            // The six zeros are never used: highPassTpdf blends in only the bottom pair.
            return _mm256_setr_epi32 (static_cast<int> (prevRandom[0]), static_cast<int> (prevRandom[1]), 0, 0, 0, 0, 0, 0);
        }

        static void storeCarry (I carry, uint32_t* prevRandom) noexcept
        {
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (prevRandom), _mm256_castsi256_si128 (carry));
        }

        // Sixteen words, two per sample (bL bR): the differences are taken in sample order,
        // then rearranged into the pair lanes.
        static void highPassTpdf (const uint32_t* words, I mask, I& carry, I& ditherLo, I& ditherHi) noexcept
        {
            const I first = _mm256_and_si256 (load (words), mask);       // samples 0 to 3
            const I second = _mm256_and_si256 (load (words + 8), mask);  // samples 4 to 7

            const I rotatedFirst = _mm256_permute4x64_epi64 (first, _MM_SHUFFLE (2, 1, 0, 3));    // s3 s0 s1 s2
            const I rotatedSecond = _mm256_permute4x64_epi64 (second, _MM_SHUFFLE (2, 1, 0, 3));  // s7 s4 s5 s6
            // Mask 0x03 replaces the two lowest 32-bit lanes, one pair. The result is [previous s0
            // | s1 s2], so each sample lines up with the one before it; the next line puts s3
            // ahead of s4 likewise.
            const I beforeFirst = _mm256_blend_epi32 (rotatedFirst, carry, 0x03);
            const I beforeSecond = _mm256_blend_epi32 (rotatedSecond, rotatedFirst, 0x03);

            const I inOrderFirst = _mm256_sub_epi32 (first, beforeFirst);
            const I inOrderSecond = _mm256_sub_epi32 (second, beforeSecond);
            // The differences are [d0 d1 | d2 d3] and [d4 d5 | d6 d7]; joining halves gives lo its
            // samples 0, 1, 4, 5 and hi the rest.
            ditherLo = _mm256_permute2x128_si256 (inOrderFirst, inOrderSecond, 0x20);
            ditherHi = _mm256_permute2x128_si256 (inOrderFirst, inOrderSecond, 0x31);
            // The rotation left s7 in the bottom pair, where the next group and storeCarry look
            // for it. This must follow the blend that reads the old carry.
            carry = rotatedSecond;
        }

        static void storeLastPair (I v, int32_t* pair) noexcept
        {
            // Sample 7 is the upper pair of the upper half; it is moved down so that exactly eight
            // bytes are written.
            const __m128i top = _mm256_extracti128_si256 (v, 1);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (pair), _mm_unpackhi_epi64 (top, top));
        }
    };

    void refillAvx2 (uint32_t* state, uint32_t* tempered) noexcept { VectorKernels::refill<Avx2> (state, tempered); }
    void offAvx2 (UnshapedRun& run) noexcept                        { VectorKernels::unshapedOff<Avx2> (run); }
    void tpdfAvx2 (UnshapedRun& run) noexcept                       { VectorKernels::unshapedTpdf<Avx2> (run); }
    void highPassTpdfAvx2 (UnshapedRun& run) noexcept               { VectorKernels::unshapedHighPassTpdf<Avx2> (run); }
}

// Declared in VectorPath.cpp, which checks the processor before handing it out.
extern const VectorPath avx2VectorPath;
// The values must follow VectorPath's field order. The three unshaped kernels share one signature,
// so swapping them would still compile. The extern declaration above gives this const external
// linkage, which VectorPath.cpp needs.
const VectorPath avx2VectorPath { "AVX2", Avx2::groupSize, refillAvx2, offAvx2, tpdfAvx2, highPassTpdfAvx2 };
