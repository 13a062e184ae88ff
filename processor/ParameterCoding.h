#pragma once

#include <cstdint>

// The five parameters as the host, the editor and the state see them: a normalised float
// for each, against the small step index (or flag) that the processor keeps. All the
// arithmetic is single precision and truncates toward zero, with no clamping, so that a
// value above 1 or below 0 gives a step outside the table instead of being corrected.
namespace ParameterCoding
{
    enum Index : int
    {
        bypassIndex = 0,
        ditherTypeIndex = 1,
        noiseShapingIndex = 2,
        bitDepthIndex = 3,
        abIndex = 4,
        numParameters = 5
    };

    // Marker value meaning "several parameters changed, or everything may have".
    constexpr int severalChanged = 5;
    // Marker value meaning "nothing changed since the marker was last reset".
    constexpr int nothingChanged = -1;

    bool isValidIndex (int index) noexcept;

    const char* nameOf (int index) noexcept;       // "" outside 0 to 4
    const char* stableIdOf (int index) noexcept;   // host-facing parameter ID, "" outside 0 to 4

    // Truncation toward zero of a single-precision value to a signed 32-bit integer.
    // NaN and values whose truncation does not fit give INT32_MIN, without undefined
    // behaviour.
    int32_t truncateToInt32 (float value) noexcept;

    // Normalised value -> stored step.
    bool flagFromNormalised (float v) noexcept;              // v > 0.5, false for NaN
    int32_t halfStepFromNormalised (float v) noexcept;       // (v + v) + 0.5: dither type, bit depth
    int32_t thirdStepFromNormalised (float v) noexcept;      // v * 3 + 0.5: noise shaping

    // Stored step -> normalised value.
    float normalisedFromFlag (bool flag) noexcept;
    float normalisedFromHalfStep (int32_t step) noexcept;    // step * 0.5
    float normalisedFromThirdStep (int32_t step) noexcept;   // step / 3

    // The text shown to hosts: two decimal places, computed as |v| * 100 + 0.5 truncated,
    // with a minus sign in front of a negative value.
    void formatTwoDecimals (float v, char* out, int outSize) noexcept;
}
