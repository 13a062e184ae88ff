#include "editor/TelvaroLookAndFeel.h"

JUCE_IMPLEMENT_SINGLETON (TelvaroLookAndFeel)

TelvaroLookAndFeel::TelvaroLookAndFeel() = default;

TelvaroLookAndFeel::~TelvaroLookAndFeel()
{
    clearSingletonInstance();
}
