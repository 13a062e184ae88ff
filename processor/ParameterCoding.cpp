#include "processor/ParameterCoding.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ParameterCoding
{
    namespace
    {
        constexpr const char* names[numParameters] = { "Bypass", "Dither Type", "Noiseshaping Type", "Bitdepth", "AB" };

        // Hosts key automation and saved sessions on these; never change them.
        constexpr const char* stableIds[numParameters] = { "bypass", "ditherType", "noiseShaping", "bitDepth", "ab" };
    }

    bool isValidIndex (int index) noexcept { return index >= 0 && index < numParameters; }

    const char* nameOf (int index) noexcept { return isValidIndex (index) ? names[index] : ""; }

    const char* stableIdOf (int index) noexcept { return isValidIndex (index) ? stableIds[index] : ""; }

    int32_t truncateToInt32 (float value) noexcept
    {
        // -2^31 is exact in float; 2^31 is the first float whose truncation no longer fits.
        // The comparison is false for NaN.
        if (value >= -2147483648.0f && value < 2147483648.0f)
            return static_cast<int32_t> (value);

        return std::numeric_limits<int32_t>::min();
    }

    bool flagFromNormalised (float v) noexcept { return v > 0.5f; }

    int32_t halfStepFromNormalised (float v) noexcept
    {
        // Two separate single-precision roundings, in this order: the float just below 0.25
        // gives 1 here and would give 0 if the sum were formed in double precision.
        const float doubled = v + v;
        return truncateToInt32 (doubled + 0.5f);
    }

    int32_t thirdStepFromNormalised (float v) noexcept
    {
        const float tripled = v * 3.0f;   // rounded to float before the addition (no contraction)
        return truncateToInt32 (tripled + 0.5f);
    }

    float normalisedFromFlag (bool flag) noexcept { return flag ? 1.0f : 0.0f; }

    float normalisedFromHalfStep (int32_t step) noexcept { return static_cast<float> (step) * 0.5f; }

    float normalisedFromThirdStep (int32_t step) noexcept { return static_cast<float> (step) / 3.0f; }

    void formatTwoDecimals (float v, char* out, int outSize) noexcept
    {
        if (out == nullptr || outSize <= 0)
            return;

        // Every value a step can produce lies within +-2^30, so the integer below fits.
        const double widened = static_cast<double> (v);
        const auto hundredths = static_cast<long long> (std::abs (widened) * 100.0 + 0.5);
        std::snprintf (out, static_cast<size_t> (outSize), "%s%lld.%02lld",
                       widened < 0 ? "-" : "", hundredths / 100, hundredths % 100);
    }
}
