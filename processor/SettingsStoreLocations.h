#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Where the per-user settings store lives, and the two places older versions kept it.
// Everything that decides a settings file's name or folder is here, so that the store,
// its migration and the documentation cannot drift apart.
//
// The names come from the plug-in's name: the current store drops the maker's name
// ("Dither"), the older ones kept it ("Telvaro_Dither"). On macOS JUCE places a store
// under ~/Library/<library sub-folder>/<folder>/<name>.settings. Linux has no ~/Library,
// so the store follows the XDG base directories instead, with the same names: what macOS
// keeps in "Application Support" goes under $XDG_CONFIG_HOME, what it keeps in
// "Preferences" under $XDG_DATA_HOME.
namespace SettingsStoreLocations
{
    enum class Location
    {
        current,       // the store every processor reads and writes
        olderFirst,    // read once, while the current file is absent
        olderSecond    // read once, while neither of the above exists
    };

    // The store's options for a location: its names, the ".settings" suffix, a per-user
    // XML file saved 3000 ms after the latest change, keys compared exactly.
    juce::PropertiesFile::Options optionsFor (Location location, const juce::String& pluginName);

    // The file that the options of a location stand for on this platform.
    juce::File fileFor (const juce::PropertiesFile::Options& options);

    // Shorthand for fileFor (optionsFor (...)).
    juce::File fileFor (Location location, const juce::String& pluginName);

    // A store for a location, reading its file if there is one (it never creates it).
    std::unique_ptr<juce::PropertiesFile> open (Location location, const juce::String& pluginName);
}
