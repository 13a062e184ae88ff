#include "processor/XmlReaderGuard.h"

#include <algorithm>

namespace XmlReaderGuard
{
    namespace
    {
        bool isHexDigit (char c) noexcept
        {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        }

        // Every multi-byte character complete inside the text. JUCE's decoder reads the
        // continuation bytes a lead byte announces without looking for the end, so a text
        // that stops inside a character makes it read past the host's bytes.
        bool isWholeUtf8 (std::string_view text) noexcept
        {
            for (size_t i = 0; i < text.size();)
            {
                const auto lead = (unsigned char) text[i];
                const size_t following = lead < 0x80 ? 0
                                       : (lead >= 0xc2 && lead <= 0xdf) ? 1
                                       : (lead >= 0xe0 && lead <= 0xef) ? 2
                                       : (lead >= 0xf0 && lead <= 0xf4) ? 3
                                       : 4;   // a stray continuation byte or no lead byte at all

                if (following == 4 || text.size() - i - 1 < following)
                    return false;

                for (size_t k = 1; k <= following; ++k)
                    if (((unsigned char) text[i + k] & 0xc0) != 0x80)
                        return false;

                i += following + 1;
            }

            return true;
        }

        // A processing instruction anywhere but as the declaration in front. Inside an element
        // and followed by text, the reader skips it, rolls back to it to read the text, stops
        // at it again, and never finishes.
        bool hasProcessingInstructionAfterTheStart (std::string_view text) noexcept
        {
            const auto start = text.find_first_not_of (" \t\r\n");

            for (size_t at = text.find ("<?"); at != std::string_view::npos; at = text.find ("<?", at + 2))
                if (at != start || text.compare (at, 5, "<?xml") != 0)
                    return true;

            return false;
        }

        // "&#x" followed only by hex digits up to the end: the reader stops at the end, then
        // steps over it as if it were the closing ';' and reads on past the text.
        bool hasHexReferenceRunningToTheEnd (std::string_view text) noexcept
        {
            for (size_t at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
            {
                size_t i = at + 2;

                if (i >= text.size() || (text[i] != 'x' && text[i] != 'X'))
                    continue;

                for (++i; i < text.size() && isHexDigit (text[i]); ++i) {}

                if (i == text.size())
                    return true;
            }

            return false;
        }
    }

    bool isSafeToRead (std::string_view text) noexcept
    {
        if (text.find ("<!DOCTYPE") != std::string_view::npos)
            return false;

        if ((size_t) std::count (text.begin(), text.end(), '<') > maxOpeningBrackets)
            return false;

        return isWholeUtf8 (text)
            && ! hasProcessingInstructionAfterTheStart (text)
            && ! hasHexReferenceRunningToTheEnd (text);
    }
}
