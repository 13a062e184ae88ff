/*
 * Sets the host bypass's fixed identity and its off default.
 */
#include "processor/MasterBypassParameter.h"

// Changing the ID breaks hosts' saved automation.
MasterBypassParameter::MasterBypassParameter()
    : juce::AudioParameterBool (juce::ParameterID { "masterBypass", 1 }, "Master Bypass", false)
{
}
