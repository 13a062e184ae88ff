#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's look-and-feel, one object per loaded module.
class TelvaroLookAndFeel : public juce::LookAndFeel_V2,
                           public juce::DeletedAtShutdown
{
public:
    TelvaroLookAndFeel();
    ~TelvaroLookAndFeel() override;

    JUCE_DECLARE_SINGLETON (TelvaroLookAndFeel, false)
};
