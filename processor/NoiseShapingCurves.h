#pragma once

#include <cstdint>

// The three error-feedback curves. Each filter output is y = sum of C[k] * e(t - 1 - k), so
// the quantisation error reaches the output through 1 - sum C[k] z^-(k + 1). The values are
// the published psychoacoustically weighted designs for 44.1 kHz, kept to the decimal
// digits given by their authors: the output is defined bit for bit by these doubles.
namespace NoiseShapingCurves
{
    inline constexpr int maxTaps = 9;

    struct Curve
    {
        int numTaps;
        double coefficients[maxTaps];
    };

    // Curve 1: 5-tap minimally audible filter.
    inline constexpr Curve curve1 { 5, { 2.033, -2.165, 1.959, -1.59, 0.6149, 0.0, 0.0, 0.0, 0.0 } };

    // Curve 2: 9-tap improved E-weighted filter.
    inline constexpr Curve curve2 { 9, { 2.847, -4.685, 6.214, -7.184, 6.639, -5.032, 3.263, -1.632, 0.4191 } };

    // Curve 3: 9-tap F-weighted filter.
    inline constexpr Curve curve3 { 9, { 2.412, -3.37, 3.937, -4.174, 3.353, -2.205, 1.281, -0.569, 0.0847 } };

    // The curve a "Noiseshaping Type" step selects; anything but 1, 2 or 3 means no shaping.
    inline constexpr const Curve* forStep (int32_t step) noexcept
    {
        switch (step)
        {
            case 1:  return &curve1;
            case 2:  return &curve2;
            case 3:  return &curve3;
            default: return nullptr;
        }
    }
}
