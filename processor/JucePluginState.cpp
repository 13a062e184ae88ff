#include "processor/JucePlugin.h"

#include "processor/StateChunk.h"
#include "processor/StateNumbers.h"

namespace
{
    constexpr auto relaxed = std::memory_order_relaxed;

    const char* const storeAttributeNames[2][4] = {
        { "A_Buf0", "A_Buf1", "A_Buf2", "A_Buf3" },
        { "B_Buf0", "B_Buf1", "B_Buf2", "B_Buf3" }
    };

    void readFlag (const juce::XmlElement& xml, const char* name, std::atomic<bool>& field)
    {
        field.store (xml.getBoolAttribute (name, field.load (relaxed)), relaxed);
    }

    // An absent attribute, or one whose value is not finite or does not fit, leaves the
    // field as it was: a restore never invents a value.
    void readStepIndex (const juce::XmlElement& xml, const char* name, std::atomic<int32_t>& field)
    {
        if (! xml.hasAttribute (name))
            return;

        if (const auto step = StateNumbers::readStepIndex (xml.getStringAttribute (name)))
            field.store (*step, relaxed);
    }

    void readStoreEntry (const juce::XmlElement& xml, const char* name, std::atomic<float>& entry)
    {
        if (! xml.hasAttribute (name))
            return;

        if (const auto value = StateNumbers::readStoreEntry (xml.getStringAttribute (name)))
            entry.store (*value, relaxed);
    }
}

juce::XmlElement JucePlugin::createStateXml()
{
    juce::XmlElement xml (StateChunk::tag());

    xml.setAttribute ("fxBypass", bypass.load (relaxed) ? 1 : 0);
    xml.setAttribute ("fxDitherType", (int) ditherType.load (relaxed));
    xml.setAttribute ("fxNoiseShaping", (int) noiseShaping.load (relaxed));
    xml.setAttribute ("fxBitDepth", (int) bitDepth.load (relaxed));
    xml.setAttribute ("fxEnaAB", abState.load (relaxed) ? 1 : 0);

    // The stores interleaved by index, A before B.
    for (int i = 0; i < 4; ++i)
    {
        xml.setAttribute (storeAttributeNames[0][i], StateNumbers::formatStoreEntry (aBuf[i].load (relaxed)));
        xml.setAttribute (storeAttributeNames[1][i], StateNumbers::formatStoreEntry (bBuf[i].load (relaxed)));
    }

    return xml;
}

void JucePlugin::applyStateXml (const juce::XmlElement& xml)
{
    // Each field is stored whole; a block running meanwhile may see some fields new and
    // others still old, as with host parameter changes.
    readFlag (xml, "fxBypass", bypass);
    readStepIndex (xml, "fxDitherType", ditherType);
    readStepIndex (xml, "fxNoiseShaping", noiseShaping);
    readStepIndex (xml, "fxBitDepth", bitDepth);
    readFlag (xml, "fxEnaAB", abState);

    for (int i = 0; i < 4; ++i)
    {
        readStoreEntry (xml, storeAttributeNames[0][i], aBuf[i]);
        readStoreEntry (xml, storeAttributeNames[1][i], bBuf[i]);
    }
}

void JucePlugin::getStateInformation (juce::MemoryBlock& destData)
{
    StateChunk::write (createStateXml(), destData);
}

void JucePlugin::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateChunk::read (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (StateChunk::tag()))
        return;

    applyStateXml (*xml);

    // Only after every field: the engine's marker first, as the editor clears its own only
    // once the engine's is clear.
    markEverythingChanged();
    tellHostRestoredValues();
}
