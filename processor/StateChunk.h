#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

// The byte form of the state element, as hosts keep it in their documents and as settings
// files hold it:
//
//   offset 0      4 bytes   magic number 0x21324356, little-endian
//   offset 4      4 bytes   n, the length of the text, little-endian
//   offset 8      n bytes   the element as one line of UTF-8, no XML declaration
//   offset 8 + n  1 byte    zero
//
// These bytes are a file format: they are written here, not left to JUCE's
// copyXmlToBinary, whose declaration and number texts differ from what earlier versions
// wrote. Reading goes through JUCE's getXmlFromBinary, which also accepts the chunks
// copyXmlToBinary writes.
namespace StateChunk
{
    // The product code TLVD as a signed 32-bit integer, first character most significant.
    constexpr int32_t productCode = 0x544C5644;

    // The state element's tag: the product code's decimal text.
    juce::String tag();

    // The element's text: one line, attributes in their order, no declaration.
    juce::String textOf (const juce::XmlElement& element);

    // Replaces the block's content with the chunk of the element.
    void write (const juce::XmlElement& element, juce::MemoryBlock& destination);

    // The outer element of a chunk, or null when the bytes hold none: JUCE's rules (more
    // than 8 bytes, the magic number, a length field of at least 1, the outer element of
    // the text), and also none when the length field runs past the end of the bytes. Bytes
    // after the text are ignored. Any bytes are safe: nothing outside
    // [data, data + sizeInBytes) is read.
    std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
}
