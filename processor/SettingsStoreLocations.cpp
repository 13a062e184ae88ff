/*
 * Turns a store location and the plug-in's name into JUCE settings options, a file path or an
 * opened store. Everything starts from optionsFor, which picks the names and the library
 * sub-folder. fileFor then maps those options to a path, leaving that to JUCE on macOS and iOS and
 * building an XDG path elsewhere. open hands the same options to both the path and the store, so
 * the two cannot disagree.
 */
#include "processor/SettingsStoreLocations.h"

namespace SettingsStoreLocations
{
    namespace
    {
        juce::String currentName (const juce::String& pluginName)
        {
            // The prefix goes first because its pattern ends in a space, which the second step
            // would already have turned into an underscore.
            return pluginName.replace ("Telvaro ", "", false).replaceCharacter (' ', '_');
        }

        juce::String olderName (const juce::String& pluginName)
        {
            return pluginName.replaceCharacter (' ', '_');
        }

       #if ! (JUCE_MAC || JUCE_IOS)
        // An XDG base directory: the variable's value when it is an absolute path, else the
        // default under the home folder. The XDG base-directory rules say to ignore
        // a relative path, which would otherwise put the store wherever the host happens to
        // have been started.
        juce::File xdgBaseDirectory (const char* variable, const char* defaultUnderHome)
        {
            const auto value = juce::SystemStats::getEnvironmentVariable (variable, {});

            if (value.startsWithChar ('/'))
                return juce::File (value);

            return juce::File ("~").getChildFile (defaultUnderHome);
        }
       #endif
    }

    juce::PropertiesFile::Options optionsFor (Location location, const juce::String& pluginName)
    {
        juce::PropertiesFile::Options options;

        const auto name = location == Location::current ? currentName (pluginName)
                                                        : olderName (pluginName);
        options.applicationName = name;
        options.folderName = name;
        options.filenameSuffix = ".settings";
        // This text matters off macOS and iOS too: fileFor compares it to choose the XDG base.
        options.osxLibrarySubFolder = location == Location::olderSecond ? "Preferences"
                                                                        : "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        options.millisecondsBeforeSaving = 3000;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.processLock = nullptr;
        return options;
    }

    juce::File fileFor (const juce::PropertiesFile::Options& options)
    {
       #if JUCE_MAC || JUCE_IOS
        return options.getDefaultFile();
       #else
        // current and olderFirst share the config base and can differ only by name; olderSecond
        // keeps olderFirst's name under the data base.
        const auto base = options.osxLibrarySubFolder == "Preferences"
                              ? xdgBaseDirectory ("XDG_DATA_HOME", ".local/share")
                              : xdgBaseDirectory ("XDG_CONFIG_HOME", ".config");

        return base.getChildFile (options.folderName)
                   .getChildFile (options.applicationName)
                   .withFileExtension (options.filenameSuffix);
       #endif
    }

    juce::File fileFor (Location location, const juce::String& pluginName)
    {
        return fileFor (optionsFor (location, pluginName));
    }

    std::unique_ptr<juce::PropertiesFile> open (Location location, const juce::String& pluginName)
    {
        const auto options = optionsFor (location, pluginName);
        // The path is passed explicitly because the constructor that takes only options would use
        // JUCE's own default file, not the XDG path.
        return std::make_unique<juce::PropertiesFile> (fileFor (options), options);
    }
}
