#pragma once

#include <cstdint>

// What the plug-in tells a host of its original format when the bundle is loaded. JUCE's
// VST3, LV2 and Standalone wrappers take the same identity from the build configuration;
// this is the form the host-format layer hands out.
namespace HostFormatIdentity
{
    constexpr uint32_t fourCharCode (const char (&code)[5]) noexcept
    {
        return (uint32_t (uint8_t (code[0])) << 24) | (uint32_t (uint8_t (code[1])) << 16)
             | (uint32_t (uint8_t (code[2])) << 8)  |  uint32_t (uint8_t (code[3]));
    }

    constexpr const char* pluginName = "Telvaro Dither";
    constexpr const char* shortName = "Dither";
    constexpr const char* manufacturerName = "Telvaro Audio Engineering";
    constexpr uint32_t manufacturerCode = fourCharCode ("TLVA");
    constexpr uint32_t productCode = fourCharCode ("TLVD");
    constexpr uint32_t versionCode = 0x1000a;
    constexpr uint32_t effectTypeId = fourCharCode ("jcaa");   // the first (and only) channel configuration
    constexpr int category = 256;                              // dither
    constexpr int numInputs = 2;
    constexpr int numOutputs = 2;

    // Group capability: cacheable. Effect type capabilities: host may bypass, variable block sizes.
    constexpr int groupCapabilities = 14;
    constexpr int effectCapabilityBypass = 8;
    constexpr int effectCapabilityVariableBlockSize = 48;

    constexpr uint32_t masterBypassControlId = fourCharCode ("bypa");
    constexpr int masterBypassControlIndex = 1;
    constexpr const char* masterBypassNames = "Master Bypass\nMastrByp\nMByp\nByp";

    // The host control that carries parameter p is control p + 2.
    constexpr int firstParameterControlIndex = 2;

    constexpr uint32_t stateChunkId = fourCharCode ("juce");
    constexpr const char* stateChunkName = "Juce Audio Plugin Data";

    // Block size configured when the host offers no usable largest block.
    constexpr int fallbackBlockSize = 32;
}
