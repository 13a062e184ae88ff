#pragma once

// Keys of the per-user settings store. They are opaque on purpose and must never change:
// stores written by every earlier version use them. Each value is text; the three defaults
// are the decimal text of a step index.
namespace SettingsKeys
{
    constexpr const char* defaultDitherType = "gvXtx8PF8CL";
    constexpr const char* defaultNoiseShaping = "XHLPOmE2t4Y";
    constexpr const char* defaultBitDepth = "MvONX20K8PX";

    // "1": the editor shows tooltips; any other text hides them. Absent counts as "1".
    constexpr const char* showTooltips = "Xz6UpaG6xWZ";
}
