#include "processor/StateNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace StateNumbers
{
    juce::String formatStoreEntry (float value)
    {
        // std::to_chars with a precision is defined as printf's conversion in the "C"
        // locale, so a host that sets a locale with a decimal comma changes nothing here.
        char text[64];
        const auto result = std::to_chars (text, text + sizeof (text), (double) value,
                                           std::chars_format::general, 20);
        return juce::String (text, (size_t) (result.ptr - text));
    }

    namespace
    {
        // Mirrors how JUCE's reader walks a number text far enough to tell whether its
        // exponent counter would overflow, and which way the value then lies.
        enum class Magnitude { readable, beyondLargest, belowSmallest };

        Magnitude magnitudeOf (juce::String::CharPointerType p)
        {
            constexpr int maxSignificantDigits = 18;   // what JUCE's reader keeps
            constexpr int64_t intMax = std::numeric_limits<int>::max();

            p = p.findEndOfWhitespace();

            if (*p == '-' || *p == '+')
                ++p;

            int64_t extraExponent = 0;
            int significantDigits = 0;
            bool pointFound = false, leadingZeros = false;

            for (;;)
            {
                if (p.isDigit())
                {
                    const auto digit = (int) p.getAndAdvance() - '0';

                    if (significantDigits >= maxSignificantDigits)
                    {
                        if (! pointFound)
                            ++extraExponent;

                        continue;
                    }

                    if (! pointFound && significantDigits == 0 && digit == 0)
                    {
                        leadingZeros = true;
                        continue;
                    }

                    ++significantDigits;
                }
                else if (! pointFound && *p == '.')
                {
                    ++p;
                    pointFound = true;
                }
                else
                {
                    break;
                }
            }

            if (! leadingZeros && significantDigits == 0)
                return Magnitude::readable;   // no number at all: JUCE gives 0

            if (*p != 'e' && *p != 'E')
            {
                // JUCE writes the dropped digits as an exponent of at most three digits.
                return extraExponent > 999 ? Magnitude::beyondLargest : Magnitude::readable;
            }

            ++p;
            bool negativeExponent = false;

            if (*p == '-' || *p == '+')
            {
                negativeExponent = *p == '-';
                ++p;
            }

            int64_t exponent = 0;

            while (p.isDigit())
            {
                exponent = exponent * 10 + ((int) p.getAndAdvance() - '0');

                if (exponent > intMax)
                    return negativeExponent ? Magnitude::belowSmallest : Magnitude::beyondLargest;
            }

            if (! negativeExponent && extraExponent + exponent > intMax)
                return Magnitude::beyondLargest;

            return Magnitude::readable;
        }
    }

    double readNumber (const juce::String& text)
    {
        const auto start = text.getCharPointer().findEndOfWhitespace();
        const bool negative = *start == '-';

        switch (magnitudeOf (start))
        {
            case Magnitude::beyondLargest:
                return negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
            case Magnitude::belowSmallest:
                return negative ? -0.0 : 0.0;
            case Magnitude::readable:
                break;
        }

        return text.getDoubleValue();
    }

    std::optional<int32_t> readStepIndex (const juce::String& text)
    {
        const auto value = readNumber (text);

        // Truncation toward zero fits exactly when the value lies strictly between these.
        if (! (value > -2147483649.0 && value < 2147483648.0))
            return std::nullopt;

        return (int32_t) value;
    }

    std::optional<float> readStoreEntry (const juce::String& text)
    {
        const auto value = readNumber (text);

        if (! std::isfinite (value))
            return std::nullopt;

        constexpr auto largest = (double) std::numeric_limits<float>::max();

        // Values past the largest float but nearer to it than to the next power of two
        // still round to it; from half a step beyond it they round to infinity.
        if (std::abs (value) > largest)
        {
            const auto halfStep = std::ldexp (1.0, 127 - 24);
            if (std::abs (value) >= largest + halfStep)
                return std::nullopt;

            return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        }

        return (float) value;
    }
}
