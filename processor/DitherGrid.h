#pragma once

#include <cstdint>

// The target grid of one block and the working unit the engine computes in. A float sample
// s stands for the integer s * 2^23; the target step is a power of two in that unit.
namespace DitherGrid
{
    inline constexpr float unitsPerFullScale = 8388608.0f;           // 2^23
    inline constexpr float fullScalePerUnit = 1.1920928955078125e-07f; // 2^-23

    // The largest input magnitude that the 32-bit quantiser carries without wrapping around,
    // whatever the shaping filter and the dither add: 2^31 - 2^15 units. The filter adds at
    // most 510 * 37.92 (its largest error times curve 2's coefficient magnitudes) and the
    // dither with its rounding offset at most 383, well inside the 2^15 units left. Inputs up
    // to this magnitude are processed exactly as they come; larger finite ones are limited to
    // it with their sign, and a NaN or an infinity leaves as 0.0 and feeds no error.
    inline constexpr float inputLimit = 255.99609375f;  // 256 - 2^-8

    enum class DitherKind { off, tpdf, highPassTpdf };

    // "Dither Type": 0 or below Off, 1 TPDF, 2 and above HP TPDF.
    inline constexpr DitherKind ditherKindOf (int32_t step) noexcept
    {
        return step <= 0 ? DitherKind::off : (step == 1 ? DitherKind::tpdf : DitherKind::highPassTpdf);
    }

    // Random words each stereo sample draws: aL, aR, bL, bR for TPDF; bL, bR for HP TPDF.
    inline constexpr int drawsPerSample (DitherKind kind) noexcept
    {
        return kind == DitherKind::tpdf ? 4 : (kind == DitherKind::highPassTpdf ? 2 : 0);
    }

    struct Block
    {
        uint32_t mask;    // target step - 1
        int32_t offset;   // half a step while dither is on at the start of the block, else 0
    };

    // "Bitdepth": 1 is 16 bit, 2 is 20 bit, anything else leaves the 2^-23 grid as it is.
    inline constexpr Block blockOf (int32_t bitDepthStep, int32_t ditherTypeStep) noexcept
    {
        const uint32_t mask = bitDepthStep == 1 ? 255u : (bitDepthStep == 2 ? 15u : 0u);
        return { mask, ditherTypeStep > 0 ? static_cast<int32_t> ((mask + 1u) / 2u) : 0 };
    }
}
