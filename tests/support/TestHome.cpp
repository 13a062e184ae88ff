/*
 * Gives the test process a throwaway home folder and points the environment variables at it.
 * Entering picks a folder named after the process id and hands over to the reset, which builds the
 * folders and sets the variables; leaving deletes it. All of this hangs on one shared File, which
 * stays empty if the root variable is unset.
 */
#include "tests/support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace TestHome
{
    namespace
    {
        juce::File privateHome;

        void pointEnvironmentAt (const juce::File& home)
        {
            setEnvironment ("HOME", home.getFullPathName());
            setEnvironment ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName());
            setEnvironment ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName());
        }
    }

    void setEnvironment (const char* name, const juce::String& value)
    {
        if (value.isEmpty())
            ::unsetenv (name);
        else
            ::setenv (name, value.toRawUTF8(), 1);
    }

    void enterPrivateHome()
    {
        const auto root = juce::SystemStats::getEnvironmentVariable ("TELVARO_TEST_HOME", {});

        if (root.isEmpty())
            return;   // e.g. test discovery at build time: no test body runs

        privateHome = juce::File (root).getChildFile ("process-" + juce::String ((int) ::getpid()));
        // Process ids get reused, so a folder left by an earlier run may already exist.
        privateHome.deleteRecursively();
        reset();
    }

    void leavePrivateHome()
    {
        if (privateHome != juce::File())
            privateHome.deleteRecursively();
    }

    juce::File folder()
    {
        return privateHome;
    }

    void reset()
    {
        // Only ever the folder made for this process; never a real home.
        if (privateHome == juce::File())
        {
            ADD_FAILURE() << "TELVARO_TEST_HOME is not set: run the tests through ctest";
            return;
        }

        privateHome.deleteRecursively();
        privateHome.getChildFile (".config").createDirectory();
        privateHome.getChildFile (".local/share").createDirectory();
        // Setting the variables again also undoes overrides a test made through setEnvironment.
        pointEnvironmentAt (privateHome);
    }
}
