#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

namespace TestHome
{
    juce::File folder()
    {
        const auto path = juce::SystemStats::getEnvironmentVariable ("TELVARO_TEST_HOME", {});
        return path.isEmpty() ? juce::File() : juce::File (path);
    }

    void reset()
    {
        const auto home = folder();

        // Only ever the folder the test runner made; never a real home.
        if (home == juce::File() || ! home.getFullPathName().contains ("test-home"))
        {
            ADD_FAILURE() << "TELVARO_TEST_HOME is not set: run the tests through ctest";
            return;
        }

        home.deleteRecursively();
        home.createDirectory();
    }
}
