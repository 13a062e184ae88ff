/*
 * Pins down how parameter values between a host and the plugin turn into stored steps and back
 * again. setParameter scales a float, adds 0.5 and truncates for indices 1 to 3, and compares with
 * 0.5 for the two flags; getParameter and getParameterText go the other way. The tables run
 * through one parameterised test that reads the result with storedStep, while the later tests
 * write the fields directly to reach steps that ordinary host values would not give.
 */
#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The stored result for NaN and for values whose scaled form does not fit 32 bits. A plain C++
    // cast of such a float is undefined, so the outcome has to be fixed by the coding itself.
    constexpr int32_t intMin = std::numeric_limits<int32_t>::min();
    const float quietNaN = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    // The nearest float on either side lets a table test both sides of a boundary with nothing in
    // between.
    float below (float v) { return std::nextafter (v, -infinity); }
    float above (float v) { return std::nextafter (v, infinity); }

    uint32_t bitsOf (float v)
    {
        uint32_t bits;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    }

    std::unique_ptr<JucePlugin> makePlugin()
    {
        // createPluginFilter returns a new processor that the caller owns; the cast is unchecked
        // and relies on it being a JucePlugin.
        return std::unique_ptr<JucePlugin> (static_cast<JucePlugin*> (createPluginFilter()));
    }

    int32_t storedStep (JucePlugin& p, int index)
    {
        switch (index)
        {
            case 1: return p.ditherType.load();
            case 2: return p.noiseShaping.load();
            case 3: return p.bitDepth.load();
            // Takes in index 0 and anything not listed, so index 4 would read the bypass flag; the
            // AB flag therefore has its own test.
            default: return p.bypass.load() ? 1 : 0;
        }
    }

    struct StepRow
    {
        int index;
        float value;
        int32_t expectedStep;
    };

    // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
    // StepRow. Hex floats tell neighbouring values apart that look the same in decimal.
    void PrintTo (const StepRow& row, std::ostream* os)
    {
        *os << "index " << row.index << " value " << std::hexfloat << row.value << std::defaultfloat
            << " (" << row.value << ") -> " << row.expectedStep;
    }
}

//==============================================================================
// setParameter: every row of the boundary table, for the fields that hold steps. The same
// rows hold for "Bitdepth" as for "Dither Type" (index 3 shares the coding of index 1).
class SetParameterStoresStep : public ::testing::TestWithParam<StepRow> {};

TEST_P (SetParameterStoresStep, ByTheSinglePrecisionRule)
{
    const auto row = GetParam();
    // A fresh plugin per row keeps one row's step from hiding a failure in the next.
    auto plugin = makePlugin();

    plugin->setParameter (row.index, row.value);
    EXPECT_EQ (storedStep (*plugin, row.index), row.expectedStep);

    if (row.index == 1)
    {
        plugin->setParameter (3, row.value);
        EXPECT_EQ (plugin->bitDepth.load(), row.expectedStep) << "Bitdepth shares the coding of Dither Type";
    }
}

// The rows follow (v + v) + 0.5 in float, truncated: 0.7 gives 1.9, so 1, and -0.6 gives -0.7, so
// 0. Just below 0.25 the sum is 1 - 2^-25, halfway between two floats, and rounds to 1; double
// arithmetic would store 0 there. The literal -1073741824.25f is held as -2^30, so its result is
// -2^31 itself, which equals intMin without overflowing.
INSTANTIATE_TEST_SUITE_P (HalfSteps, SetParameterStoresStep, ::testing::Values (
    StepRow { 1, 0.0f, 0 },
    StepRow { 1, 0.1666666567f, 0 },
    StepRow { 1, below (0.25f), 1 },      // 0x3E7FFFFF: (v + v) + 0.5 rounds up to 1 in float
    StepRow { 1, below (below (0.25f)), 0 },
    StepRow { 1, 0.25f, 1 },
    StepRow { 1, 0.5f, 1 },
    StepRow { 1, 0.7f, 1 },
    StepRow { 1, below (0.75f), 1 },
    StepRow { 1, 0.75f, 2 },
    StepRow { 1, 1.0f, 2 },
    StepRow { 1, 1.1666666269f, 2 },
    StepRow { 1, below (1.25f), 2 },
    StepRow { 1, 1.25f, 3 },
    StepRow { 1, 1.3f, 3 },
    StepRow { 1, -0.6f, 0 },              // truncation toward zero
    StepRow { 1, above (-0.75f), 0 },
    StepRow { 1, -0.75f, -1 },
    StepRow { 1, above (-1.25f), -1 },
    StepRow { 1, -1.25f, -2 },
    StepRow { 1, 1.0e9f, 2000000000 },
    StepRow { 1, 1.1e9f, intMin },        // 2.2e9 does not fit 32 bits
    StepRow { 1, -1.1e9f, intMin },
    StepRow { 1, -1073741824.25f, intMin },
    StepRow { 1, quietNaN, intMin },
    StepRow { 1, infinity, intMin },
    StepRow { 1, -infinity, intMin }));

// Here the scale is 3: 0.75 gives 2.25 + 0.5 = 2.75, so 2, and -0.5 gives -1.0, so -1.
// 0.1666666567f is slightly less than a sixth, yet its float sum rounds up to 1, while the float
// below it stays at 0.
INSTANTIATE_TEST_SUITE_P (ThirdSteps, SetParameterStoresStep, ::testing::Values (
    StepRow { 2, 0.0f, 0 },
    StepRow { 2, below (0.1666666567f), 0 },
    StepRow { 2, 0.1666666567f, 1 },
    StepRow { 2, 0.2499999851f, 1 },
    StepRow { 2, 0.333333343f, 1 },
    StepRow { 2, below (0.5f), 1 },
    StepRow { 2, 0.5f, 2 },
    StepRow { 2, 0.666666687f, 2 },
    StepRow { 2, 0.75f, 2 },
    StepRow { 2, below (0.8333333135f), 2 },
    StepRow { 2, 0.8333333135f, 3 },
    StepRow { 2, 1.0f, 3 },
    StepRow { 2, below (1.1666666269f), 3 },
    StepRow { 2, 1.1666666269f, 4 },
    StepRow { 2, 1.25f, 4 },
    StepRow { 2, above (-0.5f), 0 },
    StepRow { 2, -0.5f, -1 },
    StepRow { 2, -0.6f, -1 },
    StepRow { 2, above (-0.8333333135f), -1 },
    StepRow { 2, quietNaN, intMin },
    StepRow { 2, 1.0e10f, intMin }));

// A single greater-than comparison decides the flag, so large values and infinity need no
// clamping, and NaN, which compares false with everything, gives 0.
INSTANTIATE_TEST_SUITE_P (Flags, SetParameterStoresStep, ::testing::Values (
    StepRow { 0, 0.0f, 0 },
    StepRow { 0, 0.5f, 0 },               // strictly above 0.5
    StepRow { 0, above (0.5f), 1 },
    StepRow { 0, 1.0f, 1 },
    StepRow { 0, -1.0f, 0 },
    StepRow { 0, 7.0f, 1 },
    StepRow { 0, infinity, 1 },
    StepRow { 0, quietNaN, 0 }));

TEST (SetParameter, AbFlagFollowsTheSameComparison)
{
    auto plugin = makePlugin();

    const std::pair<float, bool> rows[] = { { 0.5f, false }, { above (0.5f), true }, { quietNaN, false }, { 1.0f, true } };

    for (auto [v, expected] : rows)
    {
        plugin->setParameter (4, v);
        EXPECT_EQ (plugin->abState.load(), expected) << v;
    }
}

TEST (SetParameter, IndicesOutsideTheTableStoreNothing)
{
    auto plugin = makePlugin();
    // Steps 1 and 3 are stored first so that a stray write or a reset to zero can be seen
    // afterwards.
    plugin->setParameter (1, 0.5f);
    plugin->setParameter (2, 1.0f);

    // 5 is the first index past the table, and the extremes would expose index arithmetic that
    // wraps or misses negatives.
    for (int index : { -1, -2, 5, 9, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
        plugin->setParameter (index, 1.0f);

    EXPECT_FALSE (plugin->bypass.load());
    EXPECT_EQ (plugin->ditherType.load(), 1);
    EXPECT_EQ (plugin->noiseShaping.load(), 3);
    EXPECT_EQ (plugin->bitDepth.load(), 0);
    EXPECT_FALSE (plugin->abState.load());
}

//==============================================================================
TEST (GetParameter, ReturnsTheSinglePrecisionValueOfEachStep)
{
    auto plugin = makePlugin();

    plugin->noiseShaping = 1;
    // The bits are compared because the quotient must be the float nearest to a third, down to the
    // last bit.
    EXPECT_EQ (bitsOf (plugin->getParameter (2)), 0x3EAAAAABu);
    plugin->noiseShaping = 2;
    EXPECT_EQ (bitsOf (plugin->getParameter (2)), 0x3F2AAAABu);
    plugin->noiseShaping = 3;
    EXPECT_EQ (plugin->getParameter (2), 1.0f);

    // Steps outside the named range are not clamped: 3 / 2 gives 1.5 and -1 / 2 gives -0.5.
    plugin->ditherType = 3;
    EXPECT_EQ (plugin->getParameter (1), 1.5f);
    plugin->ditherType = -1;
    EXPECT_EQ (plugin->getParameter (1), -0.5f);
    plugin->bitDepth = intMin;
    EXPECT_EQ (plugin->getParameter (3), -1073741824.0f);

    plugin->bypass = true;
    plugin->abState = true;
    EXPECT_EQ (plugin->getParameter (0), 1.0f);
    EXPECT_EQ (plugin->getParameter (4), 1.0f);

    for (int index : { -1, 5, 100 })
        EXPECT_EQ (plugin->getParameter (index), 0.0f);
}

TEST (GetParameter, SetParameterOfEveryReturnedValueStoresTheSameStepAgain)
{
    auto plugin = makePlugin();

    for (int index : { 1, 2, 3 })
    {
        // Negative steps are not expected to come back: their values truncate toward zero.
        for (int32_t step : { 0, 1, 2, 3, 4, 7, 1000, 1 << 20 })
        {
            plugin->setParameter (index, 0.0f);
            (index == 2 ? plugin->noiseShaping : index == 1 ? plugin->ditherType : plugin->bitDepth) = step;

            // The 0.5 added before truncation absorbs the rounding of the quotient. Step 1 << 20
            // at index 2 reads as 349525.34375; three times that rounds to 1048576 in float, and
            // adding 0.5 still truncates to the same step.
            const float v = plugin->getParameter (index);
            plugin->setParameter (index, v);
            EXPECT_EQ (storedStep (*plugin, index), step) << "index " << index;
        }
    }

    for (bool flag : { false, true })
    {
        plugin->bypass = flag;
        plugin->setParameter (0, plugin->getParameter (0));
        EXPECT_EQ (plugin->bypass.load(), flag);
    }
}

TEST (GetParameterText, TwoDecimalsByTheHundredthsRule)
{
    auto plugin = makePlugin();

    struct Row { int index; int32_t step; const char* text; };
    // Hundredths are rounded to the nearest, so two thirds reads "0.67" and not "0.66". The last
    // row has -107374182400 hundredths, more than 32 bits can hold.
    for (const auto& row : { Row { 1, 0, "0.00" }, Row { 2, 1, "0.33" }, Row { 1, 1, "0.50" }, Row { 2, 2, "0.67" },
                             Row { 2, 3, "1.00" }, Row { 1, 3, "1.50" }, Row { 1, -1, "-0.50" }, Row { 2, -1, "-0.33" },
                             Row { 2, 4, "1.33" }, Row { 3, 2, "1.00" }, Row { 2, 5, "1.67" },
                             Row { 1, intMin, "-1073741824.00" } })
    {
        (row.index == 1 ? plugin->ditherType : row.index == 2 ? plugin->noiseShaping : plugin->bitDepth) = row.step;
        EXPECT_EQ (plugin->getParameterText (row.index), juce::String (row.text)) << row.index << " " << row.step;
    }

    // An unknown index reads as the value 0, so its text is "0.00" rather than empty.
    EXPECT_EQ (plugin->getParameterText (7), "0.00");
    EXPECT_EQ (plugin->getParameterText (-1), "0.00");

    plugin->bypass = true;
    EXPECT_EQ (plugin->getParameterText (0), "1.00");
}

TEST (GetParameterText, TheHostsTruncatedFormCutsTheText)
{
    auto plugin = makePlugin();
    plugin->ditherType = -1;
    // The limit counts characters, sign and point included: "-0.50" cut to 3 leaves "-0.".
    EXPECT_EQ (plugin->getParameterText (1, 3), "-0.");
    EXPECT_EQ (plugin->getParameterName (2, 5), "Noise");
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
