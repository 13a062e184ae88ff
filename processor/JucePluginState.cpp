#include "processor/JucePlugin.h"

// Placeholder until the state chunk lands.
juce::XmlElement JucePlugin::createStateXml()
{
    return juce::XmlElement (juce::String (1414288964));
}

void JucePlugin::applyStateXml (const juce::XmlElement&) {}

void JucePlugin::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void JucePlugin::setStateInformation (const void*, int) {}
