#include "processor/JucePlugin.h"

// Placeholder until the settings store lands.
void JucePlugin::openSettingsStore()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Dither";
    options.folderName = "Dither";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.millisecondsBeforeSaving = 3000;
    settings = std::make_unique<juce::PropertiesFile> (options);
}

void JucePlugin::readStoredDefaults() {}
