#pragma once

#include <string_view>

// JUCE's XML reader trusts its input in a few places: it recurses once per nested element
// with no limit, it expands a document type's entities and parses their text again, it
// loops for ever on a processing instruction followed by text inside an element, and it
// steps past the end of a text that stops inside a multi-byte character or inside a
// hexadecimal character reference. Hosts and settings files hand us bytes we did not write,
// so every text is checked here before the reader sees it. A state element is one flat
// element with number attributes: nothing it can hold is refused.
namespace XmlReaderGuard
{
    // The most '<' a text may hold. Each nesting level needs one, so this bounds the depth
    // of the reader's recursion; it holds only without a document type.
    constexpr size_t maxOpeningBrackets = 256;

    // True when the reader can take `text` (the bytes it would parse, up to the first zero
    // byte) without overflowing its stack, expanding entities or reading past the end: no
    // document type, at most maxOpeningBrackets '<', whole UTF-8 characters only, no
    // processing instruction but an XML declaration in front, and no hexadecimal character
    // reference cut off by the end.
    bool isSafeToRead (std::string_view text) noexcept;
}
