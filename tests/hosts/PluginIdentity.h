#pragma once

// What a host must see of the plug-in. Hosts store some of these in their documents (the
// LV2 URI, the parameter IDs), so a change to any of them breaks existing sessions.
namespace PluginIdentity
{
    constexpr const char* name = "Telvaro Dither";
    constexpr const char* manufacturer = "Telvaro Audio Engineering";
    constexpr const char* version = "1.0.10";
    constexpr const char* lv2Uri = "urn:telvaro:dither";
    constexpr const char* masterBypassName = "Master Bypass";

    constexpr int numParameters = 5;

    struct Parameter
    {
        const char* name;
        const char* vst3Id;   // the VST3 parameter ID, in decimal, as JUCE's host shows it
        const char* lv2Id;    // the LV2 parameter, as JUCE's host shows it: "des:" and the property URI
    };

    // In index order. The VST3 IDs are hashes of the processor's parameter ID strings,
    // written down here so that a change of those strings, or of how they are hashed,
    // shows up as a broken test and not as sessions that lose their automation.
    constexpr Parameter parameters[numParameters] {
        { "Bypass",            "773352680",  "des:urn:telvaro:dither:bypass" },
        { "Dither Type",       "2132414592", "des:urn:telvaro:dither:ditherType" },
        { "Noiseshaping Type", "64694180",   "des:urn:telvaro:dither:noiseShaping" },
        { "Bitdepth",          "1082228150", "des:urn:telvaro:dither:bitDepth" },
        { "AB",                "3105",       "des:urn:telvaro:dither:ab" },
    };

    // The host's master bypass: our own parameter in VST3, the standard 'enabled' control
    // port in LV2.
    constexpr const char* masterBypassVst3Id = "522564074";
    constexpr const char* masterBypassLv2Id = "sym:enabled";
}
