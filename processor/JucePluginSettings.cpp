#include "processor/JucePlugin.h"

#include "processor/SettingsKeys.h"
#include "processor/SettingsStoreLocations.h"

using SettingsStoreLocations::Location;

void JucePlugin::openSettingsStore()
{
    settings = SettingsStoreLocations::open (Location::current, getName());

    // Only whether the file is there decides what happens next, not whether it could be
    // read: an unreadable store is replaced at its next write rather than overwritten now
    // with migrated or first-run values.
    if (settings->getFile().exists())
        return;

    // The first older store found is copied and written at once, so that it is never
    // looked at again. The older file itself is only read: a temporary store that was
    // never changed writes nothing when it goes.
    for (const auto older : { Location::olderFirst, Location::olderSecond })
    {
        const auto olderStore = SettingsStoreLocations::open (older, getName());

        if (olderStore->getFile().exists())
        {
            settings->addAllPropertiesFrom (*olderStore);
            settings->save();
            return;
        }
    }

    // First run. The store's own delayed save writes these, or its deletion if the
    // processor goes first.
    settings->setValue (SettingsKeys::defaultDitherType, juce::String (ditherType.load()));
    settings->setValue (SettingsKeys::defaultNoiseShaping, juce::String (noiseShaping.load()));
    settings->setValue (SettingsKeys::defaultBitDepth, juce::String (bitDepth.load()));
    settings->setValue (SettingsKeys::showTooltips, "1");
}

void JucePlugin::readStoredDefaults()
{
    // Taken as stored, without a range check: the rest of the processor copes with any
    // step index, and the host is told nothing (the markers already say "several").
    const auto read = [this] (const char* key, std::atomic<int32_t>& field)
    {
        field = settings->getValue (key, juce::String (field.load())).getIntValue();
    };

    read (SettingsKeys::defaultDitherType, ditherType);
    read (SettingsKeys::defaultNoiseShaping, noiseShaping);
    read (SettingsKeys::defaultBitDepth, bitDepth);
}
