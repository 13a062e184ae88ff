// Number texts of the state element: the exact texts written, and the reading of texts on
// which JUCE's own number reader would overflow.

#include "processor/StateNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    // Comparing bit patterns lets a NaN match an identical NaN and tells -0.0 from 0.0, neither of
    // which == does.
    uint64_t bitsOf (double v)
    {
        uint64_t bits;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    }

    struct FormatCase
    {
        float value;
        const char* text;
    };

    // Each float is spelled out as the exact value it holds, so 0.7f gives 0.69999998807907104492,
    // and trailing zeros are dropped. Exponent form starts below 1e-4 and at 1e20: 0.0001f lies
    // just under 1e-4 and gets e-05, while 0.001f stays plain.
    const FormatCase formatCases[] = {
        { 0.0f, "0" },
        { 0.5f, "0.5" },
        { 1.0f, "1" },
        { 1.0f / 3.0f, "0.3333333432674407959" },
        { 2.0f / 3.0f, "0.6666666865348815918" },
        { 0.7f, "0.69999998807907104492" },
        { 0.00001f, "9.9999997473787516356e-06" },
        { 0.0001f, "9.9999997473787516356e-05" },
        { 0.001f, "0.0010000000474974513054" },
        { -2.5f, "-2.5" },
        { 1.0e20f, "1.0000000200408773427e+20" },
        { 12345678.0f, "12345678" },
        { std::numeric_limits<float>::max(), "3.4028234663852885981e+38" },
        { std::numeric_limits<float>::denorm_min(), "1.4012984643248170709e-45" },
    };
}

TEST (StateNumbers, StoreEntriesAreWrittenWithTwentySignificantDigits)
{
    for (const auto& c : formatCases)
        EXPECT_EQ (StateNumbers::formatStoreEntry (c.value), c.text) << c.text;
}

TEST (StateNumbers, StoreEntryTextsIgnoreTheProcessLocale)
{
    const char* commaLocales[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8" };
    // Copied into a string because later setlocale calls may overwrite the buffer the returned
    // pointer refers to.
    const std::string previous = std::setlocale (LC_NUMERIC, nullptr);
    const char* chosen = nullptr;

    for (const auto* name : commaLocales)
        if (std::setlocale (LC_NUMERIC, name) != nullptr)
        {
            chosen = name;
            break;
        }

    // Here every setlocale call failed, which leaves the locale as it was, so skipping needs no
    // restore.
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    // Both results are taken under the comma locale and checked only after it is restored, so a
    // failing ASSERT cannot leak the locale into later tests.
    const auto half = StateNumbers::formatStoreEntry (0.5f);
    const auto third = StateNumbers::readStoreEntry ("0.3333333432674407959");
    std::setlocale (LC_NUMERIC, previous.c_str());

    EXPECT_EQ (half, "0.5") << chosen;
    ASSERT_TRUE (third.has_value());
    EXPECT_EQ (*third, 1.0f / 3.0f) << chosen;
}

TEST (StateNumbers, ReadableTextsReadExactlyAsJuceReadsThem)
{
    const juce::String zeros1000 = juce::String::repeatedString ("0", 1000);
    // Besides ordinary and malformed texts, these reach the edges of the exponent's int range
    // (2147483647 either way) and pair long digit runs with exponents that offset them.
    const juce::String texts[] = {
        "0", "1.5", "-2", " \t3e2", "+4", ".5", "5.", "-.5e1", "abc", "", "-", "e5", "1e", "1e+",
        "1e308", "1e309", "1e-400", "0e400", "nan", "-inf", "12345678901234567890123456789",
        "0.3333333432674407959", "9.9999997473787516356e-06", "0.000000000000000000000123",
        "1" + zeros1000 + "e-5000", "1" + zeros1000 + "e0", "1e000000000000000000000002",
        "1e2147483647", "1e-2147483647", "0." + zeros1000 + "1",
    };

    for (const auto& text : texts)
        EXPECT_EQ (bitsOf (StateNumbers::readNumber (text)), bitsOf (text.getDoubleValue())) << text;
}

TEST (StateNumbers, TextsThatWouldOverflowJucesExponentReadAsTheirLimit)
{
    const auto inf = std::numeric_limits<double>::infinity();
    const juce::String zeros1000 = juce::String::repeatedString ("0", 1000);

    // One past the largest int, the first positive exponent that no longer fits.
    EXPECT_EQ (StateNumbers::readNumber ("1e2147483648"), inf);
    EXPECT_EQ (StateNumbers::readNumber ("-1e99999999999"), -inf);
    // Zero digits do not matter once the exponent overflows: the result is still infinity.
    EXPECT_EQ (StateNumbers::readNumber ("0e99999999999"), inf);
    EXPECT_EQ (StateNumbers::readNumber ("1" + zeros1000), inf);
    // The written exponent fits an int by itself, but the 1000 further digits push the sum to
    // 2147484000, past 2147483647.
    EXPECT_EQ (StateNumbers::readNumber ("1" + zeros1000 + "e2147483000"), inf);

    const auto tiny = StateNumbers::readNumber ("1e-2147483648");
    EXPECT_EQ (tiny, 0.0);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of an underflowed result needs its own
    // check.
    EXPECT_FALSE (std::signbit (tiny));
    EXPECT_TRUE (std::signbit (StateNumbers::readNumber ("-1e-99999999999")));
}

TEST (StateNumbers, StepIndicesAndStoreEntriesRefuseWhatDoesNotFit)
{
    // Fractions are cut toward zero before the range is judged, so 2147483647.999 still fits as
    // 2147483647, while 2147483648 is refused.
    EXPECT_EQ (StateNumbers::readStepIndex ("1.9"), 1);
    EXPECT_EQ (StateNumbers::readStepIndex ("-1.9"), -1);
    EXPECT_EQ (StateNumbers::readStepIndex ("-0.5"), 0);
    EXPECT_EQ (StateNumbers::readStepIndex ("2147483647.999"), 2147483647);
    EXPECT_EQ (StateNumbers::readStepIndex ("-2147483648.999"), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE (StateNumbers::readStepIndex ("2147483648").has_value());
    EXPECT_FALSE (StateNumbers::readStepIndex ("-2147483649").has_value());
    EXPECT_FALSE (StateNumbers::readStepIndex ("nan").has_value());
    EXPECT_FALSE (StateNumbers::readStepIndex ("1e99999999999").has_value());

    constexpr auto largest = std::numeric_limits<float>::max();
    // Slightly above the largest float as a double, yet it rounds back to it, so the limit applies
    // after rounding to float.
    EXPECT_EQ (StateNumbers::readStoreEntry ("3.4028235e38"), largest);
    EXPECT_EQ (StateNumbers::readStoreEntry ("-3.4028235e38"), -largest);
    EXPECT_EQ (StateNumbers::readStoreEntry ("3.40282356779733623858e38"), largest);   // just below half a step past
    // A tie rounds to the even neighbour, which here would be 2^128, beyond float's range, hence
    // no value.
    EXPECT_FALSE (StateNumbers::readStoreEntry ("3.40282356779733661637e38").has_value()); // exactly half a step past
    EXPECT_FALSE (StateNumbers::readStoreEntry ("1e39").has_value());
    EXPECT_FALSE (StateNumbers::readStoreEntry ("inf").has_value());
    // Too small is not refused like too large: 1e-50 lies far below the smallest denormal, about
    // 1.4e-45, and becomes zero.
    EXPECT_EQ (StateNumbers::readStoreEntry ("1e-50"), 0.0f);
}
