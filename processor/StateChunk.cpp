#include "processor/StateChunk.h"

#include "processor/XmlReaderGuard.h"

#include <cstring>
#include <string_view>

#ifdef JucePlugin_PluginCode
static_assert (StateChunk::productCode == (int32_t) JucePlugin_PluginCode,
               "the state tag must follow the plug-in code of the build");
#endif

namespace StateChunk
{
    namespace
    {
        constexpr uint32_t magicNumber = 0x21324356;
        constexpr size_t headerSize = 8;
    }

    juce::String tag()
    {
        return juce::String (productCode);
    }

    juce::String textOf (const juce::XmlElement& element)
    {
        return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }

    void write (const juce::XmlElement& element, juce::MemoryBlock& destination)
    {
        const auto text = textOf (element);
        const auto textSize = text.getNumBytesAsUTF8();

        uint32_t header[2] = { juce::ByteOrder::swapIfBigEndian (magicNumber),
                               juce::ByteOrder::swapIfBigEndian ((uint32_t) textSize) };

        destination.setSize (headerSize + textSize + 1);
        destination.copyFrom (header, 0, headerSize);
        destination.copyFrom (text.toRawUTF8(), (int) headerSize, textSize);
        static_cast<char*> (destination.getData())[headerSize + textSize] = 0;
    }

    std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= (int) headerSize)
            return {};

        // A length field that promises more text than the bytes hold means the chunk was
        // cut short. JUCE would parse what is left, and its reader accepts an element cut
        // after any whole attribute, so a truncated chunk could restore half a state.
        const auto textLength = juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);

        if (textLength > (uint32_t) sizeInBytes - headerSize)
            return {};

        const auto* text = static_cast<const char*> (data) + headerSize;
        const auto* zero = static_cast<const char*> (std::memchr (text, 0, textLength));

        if (! XmlReaderGuard::isSafeToRead (std::string_view (text, zero != nullptr ? (size_t) (zero - text) : textLength)))
            return {};

        return juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    }
}
