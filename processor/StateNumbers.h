#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// Number texts of the state element's attributes, written and read.
namespace StateNumbers
{
    // A store entry widened to double, as C's "%.20g" writes it in the "C" locale whatever
    // the process locale: 0, 0.5, 1, 0.3333333432674407959, 9.9999997473787516356e-06.
    // Twenty significant digits always read back as the same float.
    juce::String formatStoreEntry (float value);

    // The value of a number text as JUCE's XML attribute reader gives it (leading white
    // space, sign, digits, fraction, exponent; no number at the start reads as 0). JUCE's
    // reader counts the decimal exponent in an int without a bound; for the texts on which
    // that counter would overflow, this gives the value the text stands for instead, which
    // lies beyond any finite double in one direction (infinity) or the other (zero).
    double readNumber (const juce::String& text);

    // A step index from a number text: truncated toward zero. Nothing when the value is
    // not finite or its truncation does not fit a signed 32-bit integer.
    std::optional<int32_t> readStepIndex (const juce::String& text);

    // A store entry from a number text: rounded to the nearest float. Nothing when the
    // value is not finite or rounds beyond the largest float.
    std::optional<float> readStoreEntry (const juce::String& text);
}
