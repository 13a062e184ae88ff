#pragma once

#include "tests/support/TestHome.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Gives the running test a home folder of its own under the test runner's folder, named
// after the test, and points HOME, XDG_CONFIG_HOME and XDG_DATA_HOME at it for the test's
// duration. Tests of one binary share the runner's folder and may run in parallel; this
// keeps their settings stores apart.
class IsolatedHome
{
public:
    IsolatedHome()
    {
        const auto root = TestHome::folder();

        if (root == juce::File() || ! root.getFullPathName().contains ("test-home"))
        {
            ADD_FAILURE() << "TELVARO_TEST_HOME is not set: run the tests through ctest";
            return;
        }

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto name = juce::File::createLegalFileName (juce::String (info->test_suite_name())
                                                               + "." + info->name())
                              .replaceCharacter ('/', '_');

        home = root.getChildFile (name);
        home.deleteRecursively();
        home.createDirectory();

        saveAndSet ("HOME", home.getFullPathName());
        saveAndSet ("XDG_CONFIG_HOME", configHome().getFullPathName());
        saveAndSet ("XDG_DATA_HOME", dataHome().getFullPathName());
    }

    ~IsolatedHome()
    {
        for (int i = saved.size(); --i >= 0;)
        {
            const auto& [name, value] = saved.getReference (i);

            if (value.has_value())
                setenv (name.toRawUTF8(), value->toRawUTF8(), 1);
            else
                unsetenv (name.toRawUTF8());
        }
    }

    juce::File folder() const     { return home; }
    juce::File configHome() const { return home.getChildFile (".config"); }
    juce::File dataHome() const   { return home.getChildFile (".local/share"); }

    // Sets or clears an environment variable until the end of the test.
    void set (const juce::String& name, const juce::String& value) { saveAndSet (name, value); }
    void unset (const juce::String& name)
    {
        remember (name);
        unsetenv (name.toRawUTF8());
    }

private:
    void remember (const juce::String& name)
    {
        const char* current = std::getenv (name.toRawUTF8());
        saved.add ({ name, current != nullptr ? std::optional<juce::String> (juce::String (current))
                                              : std::nullopt });
    }

    void saveAndSet (const juce::String& name, const juce::String& value)
    {
        remember (name);
        setenv (name.toRawUTF8(), value.toRawUTF8(), 1);
    }

    juce::File home;
    juce::Array<std::pair<juce::String, std::optional<juce::String>>> saved;
};
