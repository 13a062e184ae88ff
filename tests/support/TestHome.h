#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The per-test home folder that ctest points HOME and XDG_* at. Tests that need a pristine
// home call resetTestHome(), which empties it (refusing to touch anything that is not the
// folder ctest set up).
namespace TestHome
{
    juce::File folder();
    void reset();
}
