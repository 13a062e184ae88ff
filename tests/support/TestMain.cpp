#include "tests/support/TestHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Every suite runs with JUCE's GUI support initialised, as inside a host, and shuts it down
// at the end (which deletes the look-and-feel singleton). Before anything else the process
// moves HOME and the XDG folders into a folder of its own, so that tests running in
// parallel never share files and none ever sees the user's own.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    TestHome::enterPrivateHome();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    TestHome::leavePrivateHome();
    return result;
}
