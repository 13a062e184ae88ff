#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The host's master bypass. It is not one of the processor's five parameters (it is never
// saved in the state and has no index of its own): plug-in formats that expect a bypass
// control get this one, named as the host shows it, instead of a wrapper-made one that
// would carry the same name as parameter 0 "Bypass".
class MasterBypassParameter : public juce::AudioParameterBool
{
public:
    MasterBypassParameter();

    bool isOn() const noexcept { return get(); }
};
