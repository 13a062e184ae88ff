/*
 * Checks the wrapper that stands between a host and the plugin: its identity constants, 32-bit
 * controls, audio path, state chunk and view. Control 1 is the master bypass and controls 2 to 6
 * are plugin parameters 0 to 4, so a test sets a control on the wrapper and reads the matching
 * field through pluginOf. The audio tests send blocks through process and compare the outputs with
 * roundedDownTo16Bit or with the inputs.
 */
#include "bindings/hostformat/HostFormatIdentity.h"
#include "bindings/hostformat/HostFormatWrapper.h"
#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
    constexpr int32_t top = std::numeric_limits<int32_t>::max();

    // 16 bit, dither off, no shaping: the sample truncated toward zero to a multiple of
    // 2^-23, then rounded down to a multiple of 2^-15.
    float roundedDownTo16Bit (float s)
    {
        // Scaling by 2^23 is exact in float, so the cast alone drops bits, toward zero: 3.0e-6f
        // becomes 25.17, then 25.
        const auto units = static_cast<int32_t> (s * 8388608.0f);
        // Clearing the low 8 bits rounds down for negative values too, because of two's
        // complement: 300 becomes 256, and -58 becomes -256, which is -2^-15.
        return static_cast<float> (units & ~255) * 1.1920928955078125e-07f;
    }

    // The cast is unchecked, so it holds as long as the wrapper's processor is a JucePlugin.
    JucePlugin& pluginOf (HostFormatWrapper& host) { return static_cast<JucePlugin&> (host.getProcessor()); }

    // A host block with separate input and output buffers, as the host format allows.
    struct HostBlock
    {
        // 99.0f lies far outside the signal, so an output sample that process leaves unwritten
        // fails the comparison with the expected value.
        explicit HostBlock (int n) : inL ((size_t) n), inR ((size_t) n), outL ((size_t) n, 99.0f), outR ((size_t) n, 99.0f)
        {
            for (int i = 0; i < n; ++i)
            {
                // The offset is about 25 units of 2^-23, less than a 16 bit step of 256 units,
                // which keeps samples such as the first one off the 16 bit grid.
                inL[(size_t) i] = 0.25f * std::sin (0.05f * (float) i) + 3.0e-6f;
                inR[(size_t) i] = -0.125f * std::cos (0.03f * (float) i) - 7.0e-6f;
            }
        }

        void run (HostFormatWrapper& host)
        {
            const float* ins[] = { inL.data(), inR.data() };
            float* outs[] = { outL.data(), outR.data() };
            host.process (ins, outs, (int) inL.size());
        }

        std::vector<float> inL, inR, outL, outR;
    };
}

TEST (HostFormatIdentity, TheValuesToldToTheHost)
{
    using namespace HostFormatIdentity;
    EXPECT_STREQ (pluginName, "Telvaro Dither");
    EXPECT_STREQ (shortName, "Dither");
    EXPECT_STREQ (manufacturerName, "Telvaro Audio Engineering");
    EXPECT_EQ (manufacturerCode, 0x544C5641u);   // 'TLVA'
    EXPECT_EQ (productCode, 0x544C5644u);        // 'TLVD'
    // One byte each for minor and patch: 1.0.10 is (1 << 16) + (0 << 8) + 10 = 0x1000a, the same
    // number the version macros must give below.
    EXPECT_EQ (versionCode, 0x1000au);
    EXPECT_EQ (effectTypeId, 0x6A636161u);       // 'jcaa'
    EXPECT_EQ (category, 256);
    EXPECT_EQ (masterBypassControlId, 0x62797061u);   // 'bypa'
    EXPECT_EQ (stateChunkId, 0x6A756365u);           // 'juce'

    // The state element's tag is the product code's decimal text.
    EXPECT_EQ (juce::String ((int32_t) productCode), "1414288964");
    EXPECT_EQ (juce::String (JucePlugin_VersionString), "1.0.10");
    EXPECT_EQ (JucePlugin_VersionCode, 0x1000a);
    EXPECT_EQ (juce::String (JucePlugin_Manufacturer), manufacturerName);
    EXPECT_EQ (juce::String (JucePlugin_Desc), shortName);
}

TEST (HostFormatWrapper, ConfiguresStereoAndTheBlockSizeRule)
{
    struct Row { bool variable; int largest; int expected; };

    // The host's largest block counts when blocks are variable and the size is positive. Otherwise
    // 32 is used, so the 4096 of the last row is ignored.
    for (const auto& row : { Row { true, 512, 512 }, Row { true, 0, 32 }, Row { true, -4, 32 }, Row { false, 4096, 32 } })
    {
        HostFormatWrapper host ({ 48000.0, row.variable, row.largest });
        EXPECT_EQ (host.getConfiguredBlockSize(), row.expected);
        EXPECT_EQ (host.getProcessor().getBlockSize(), row.expected);
        EXPECT_EQ (host.getProcessor().getSampleRate(), 48000.0);
        EXPECT_EQ (host.getProcessor().getTotalNumInputChannels(), 2);
        EXPECT_EQ (host.getProcessor().getTotalNumOutputChannels(), 2);
    }
}

TEST (HostFormatWrapper, OffersTheMasterBypassThenOneControlPerParameter)
{
    HostFormatWrapper host ({});
    ASSERT_EQ (host.getNumControls(), 6);

    EXPECT_EQ (host.getControlName (1, 31), "Master Bypass");
    // Short names are abbreviations, not a plain cut, which would give "Master B" for 8
    // characters.
    EXPECT_EQ (host.getControlName (1, 8), "MastrByp");
    EXPECT_EQ (host.getControlName (1, 4), "MByp");
    EXPECT_EQ (host.getControlName (1, 3), "Byp");

    const char* names[] = { "Bypass", "Dither Type", "Noiseshaping Type", "Bitdepth", "AB" };
    // Controls count from 1 and the first is the master bypass, hence parameter p sits at control
    // p + 2.
    for (int p = 0; p < 5; ++p)
    {
        EXPECT_EQ (host.getControlName (p + 2, 31), names[p]);
        EXPECT_EQ (host.getControlValue (p + 2), bottom) << "every control starts at the bottom of its range";
        EXPECT_EQ (host.getControlText (p + 2, 31), "0.00");
    }

    EXPECT_EQ (host.getControlName (2, 3), "Byp");
    // Valid controls are 1 to 6; the numbers just outside give an empty name.
    EXPECT_EQ (host.getControlName (0, 31), juce::String());
    EXPECT_EQ (host.getControlName (7, 31), juce::String());
}

TEST (HostFormatWrapper, MapsTheWholeControlRangeLinearlyOntoZeroToOne)
{
    EXPECT_EQ (HostFormatWrapper::controlValueToNormalised (bottom), 0.0f);
    EXPECT_EQ (HostFormatWrapper::controlValueToNormalised (top), 1.0f);
    // The range has 4294967295 steps and is not symmetric about 0. The exact result is 2147483648
    // / 4294967295, a hair above a half, which rounds to 0.5f.
    EXPECT_EQ (HostFormatWrapper::controlValueToNormalised (0), 0.5f);
    EXPECT_EQ (HostFormatWrapper::normalisedToControlValue (0.0f), bottom);
    EXPECT_EQ (HostFormatWrapper::normalisedToControlValue (1.0f), top);

    HostFormatWrapper host ({});
    auto& plugin = pluginOf (host);

    struct Row { int control; int32_t value; int32_t expectedStep; };
    // A value is normalised first and then coded as a step. For control 5, -1073741824 lies a
    // quarter of the way up, and 0.25 * 2 + 0.5 = 1 just reaches step 1. For control 4, one above
    // a third gives 0.3333 * 3 + 0.5 = 1.5, so step 1.
    for (const auto& row : { Row { 3, bottom, 0 }, Row { 3, 0, 1 }, Row { 3, top, 2 },
                             Row { 4, bottom + (int32_t) (4294967295.0 / 3.0) + 1, 1 }, Row { 4, top, 3 },
                             Row { 5, top, 2 }, Row { 5, -1073741824, 1 } })
    {
        host.setControlValue (row.control, row.value);
        // The control must keep the host's own integer. Rebuilt from step 1 of control 5 it would
        // be near 0, not -1073741824.
        EXPECT_EQ (host.getControlValue (row.control), row.value);
        const int32_t step = row.control == 3 ? plugin.ditherType.load()
                           : row.control == 4 ? plugin.noiseShaping.load()
                                              : plugin.bitDepth.load();
        EXPECT_EQ (step, row.expectedStep) << "control " << row.control << " value " << row.value;
    }

    host.setControlValue (2, top);
    EXPECT_TRUE (plugin.bypass.load());
    EXPECT_EQ (host.getControlText (2, 31), "1.00");
    host.setControlValue (6, top);
    EXPECT_TRUE (plugin.abState.load());
}

TEST (HostFormatWrapper, ParameterChangesThePluginMakesReachTheHostsControl)
{
    HostFormatWrapper host ({});
    host.getProcessor().setParameterNotifyingHost (2, 1.0f);
    EXPECT_EQ (host.getControlValue (4), top);
    EXPECT_EQ (pluginOf (host).noiseShaping.load(), 3);

    host.getProcessor().setParameterNotifyingHost (1, 0.5f);
    // Half of the range falls at -0.5, between two integers, so the tolerance accepts both -1 and
    // 0.
    EXPECT_NEAR ((double) host.getControlValue (3), 0.0, 1.0);
}

TEST (HostFormatWrapper, ProcessesInPlaceOrFromSeparateInputs)
{
    HostFormatWrapper host ({ 44100.0, true, 256 });
    // Value 0 normalises to 0.5, which is step 1 of the bit depth; controls 3 and 4 stay at the
    // bottom, step 0.
    host.setControlValue (5, 0);   // 16 bit, dither off, no shaping: rounding down to 2^-15

    HostBlock block (256);
    block.run (host);

    for (size_t i = 0; i < block.inL.size(); ++i)
    {
        EXPECT_EQ (block.outL[i], roundedDownTo16Bit (block.inL[i])) << i;
        EXPECT_EQ (block.inL[i], 0.25f * std::sin (0.05f * (float) i) + 3.0e-6f) << "inputs are not written";
    }

    // In place: the outputs are the inputs.
    std::vector<float> left = block.inL, right = block.inR;
    float* io[] = { left.data(), right.data() };
    // The same array serves as inputs and outputs, so each sample must be read before it is
    // overwritten. The results can match the first run because, with these settings, a sample's
    // output depends on that sample alone.
    host.process (io, io, 256);
    EXPECT_EQ (left, block.outL);
    EXPECT_EQ (right, block.outR);
}

TEST (HostFormatWrapper, TheMasterBypassPassesTheHostsAudioThroughUntouched)
{
    HostFormatWrapper host ({ 44100.0, true, 128 });
    host.setControlValue (3, 0);   // TPDF
    host.setControlValue (5, 0);   // 16 bit
    // Dither, depth and curve are all set away from step 0, so audio that slipped past the bypass
    // would come out changed.
    host.setControlValue (4, top); // Curve 3

    host.setControlValue (1, top);
    ASSERT_TRUE (host.isMasterBypassOn());
    EXPECT_FALSE (pluginOf (host).bypass.load()) << "the master bypass is not parameter 0";

    HostBlock bypassed (128);
    bypassed.run (host);
    EXPECT_EQ (bypassed.outL, bypassed.inL);
    EXPECT_EQ (bypassed.outR, bypassed.inR);

    host.setControlValue (1, bottom);
    HostBlock processed (128);
    processed.run (host);
    EXPECT_NE (processed.outL, processed.inL);
}

TEST (HostFormatWrapper, CarriesTheStateChunkUnchanged)
{
    HostFormatWrapper host ({});
    juce::MemoryBlock direct;
    host.getProcessor().getStateInformation (direct);
    // The comparison covers size and bytes, so the wrapper may not add a header or padding of its
    // own around the processor's state.
    EXPECT_EQ (host.saveChunk(), direct);

    HostFormatWrapper other ({});
    other.restoreChunk (host.saveChunk());
    EXPECT_EQ (other.saveChunk(), direct);
}

TEST (HostFormatWrapper, OpensOneViewAtATime)
{
    HostFormatWrapper host ({});
    auto* first = host.openView();
    ASSERT_NE (first, nullptr);
    // A second open hands back the view that is already there, whereas createEditor on the
    // processor builds a new one at each call.
    EXPECT_EQ (host.openView(), first);
    host.closeView();
    EXPECT_EQ (host.getProcessor().getActiveEditor(), nullptr);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
