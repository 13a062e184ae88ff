#pragma once

#include <juce_core/juce_core.h>

// Each test process gets a home folder of its own under the folder that ctest names in
// TELVARO_TEST_HOME; HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into it while the
// process runs. Tests that need a pristine home call reset(), which empties it.
namespace TestHome
{
    void enterPrivateHome();
    void leavePrivateHome();

    // The process's home folder (File() when the tests were not started by ctest).
    juce::File folder();

    // Empties the home folder and recreates HOME/.config and HOME/.local/share.
    void reset();

    // Points XDG_CONFIG_HOME or XDG_DATA_HOME elsewhere (or unsets it with an empty value).
    void setEnvironment (const char* name, const juce::String& value);
}
