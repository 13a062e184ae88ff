#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Every suite runs with JUCE's GUI support initialised, as inside a host, and shuts it down
// at the end (which deletes the look-and-feel singleton).
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
