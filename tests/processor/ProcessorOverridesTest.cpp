/*
 * Exercises the processor directly, without a host wrapper: its fixed answers, parameter
 * descriptions, bus layouts, processing blocks and editors. The block tests fill a buffer with
 * rampBuffer, keep a copy, run processBlock or processBlockBypassed in place and compare with
 * bitIdentical. The ramp is the same for the same arguments, so a second buffer can be checked
 * against the copy of the first. Steps are set through setParameter, so the audio results also
 * rest on the value coding.
 */
#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    std::unique_ptr<JucePlugin> makePlugin()
    {
        return std::unique_ptr<JucePlugin> (static_cast<JucePlugin*> (createPluginFilter()));
    }

    juce::AudioSampleBuffer rampBuffer (int channels, int samples)
    {
        juce::AudioSampleBuffer buffer (channels, samples);
        // The factor c + 1 gives the channels different waves, so swapped or duplicated channels
        // would show, and i + 1 starts them away from zero.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, 0.3f * std::sin (0.01f * (float) (i + 1) * (float) (c + 1)) + 1.0e-6f * (float) i);
        return buffer;
    }

    // Compares memory rather than values, so 0.0f and -0.0f count as different and equal NaN bits
    // as the same.
    bool bitIdentical (const juce::AudioSampleBuffer& a, const juce::AudioSampleBuffer& b)
    {
        // Must come first, since the loop uses the shape of a to read from both buffers.
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    // The shipped processor refuses every layout but stereo in and out; this one accepts
    // any, to show what processBlock does with outputs that have no input.
    class AnyLayoutPlugin : public JucePlugin
    {
    public:
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };
}

TEST (ProcessorIdentity, AnswersOfTheOverrideTable)
{
    auto plugin = makePlugin();

    EXPECT_EQ (plugin->getName(), "Telvaro Dither");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_FALSE (plugin->silenceInProducesSilenceOut());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    EXPECT_EQ (plugin->getNumPrograms(), 0);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    // With no programs, selecting or renaming one must leave the current index at 0, and even
    // program 0 has an empty name.
    plugin->setCurrentProgram (3);
    plugin->changeProgramName (3, "x");
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    EXPECT_EQ (plugin->getProgramName (3), juce::String());
    EXPECT_EQ (plugin->getProgramName (0), juce::String());

    // Channel answers do not depend on the two channels that exist: index 7 is named "8" and -1 is
    // named "0".
    for (int i : { 0, 1, 7, -1 })
    {
        EXPECT_EQ (plugin->getInputChannelName (i), juce::String (i + 1));
        EXPECT_EQ (plugin->getOutputChannelName (i), juce::String (i + 1));
        EXPECT_TRUE (plugin->isInputChannelStereoPair (i));
        EXPECT_TRUE (plugin->isOutputChannelStereoPair (i));
    }
}

TEST (ProcessorParameters, NamesIdsAndHostFacingDefaults)
{
    auto plugin = makePlugin();

    ASSERT_EQ (plugin->getNumParameters(), 5);

    const char* names[] = { "Bypass", "Dither Type", "Noiseshaping Type", "Bitdepth", "AB" };
    const char* ids[] = { "bypass", "ditherType", "noiseShaping", "bitDepth", "ab" };
    // Duplicates collapse in the set, so a size of 5 later shows that no two parameters share an
    // ID.
    std::set<juce::String> distinctIds;

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (plugin->getParameterName (i), names[i]);
        EXPECT_EQ (plugin->getParameterID (i), ids[i]);
        distinctIds.insert (plugin->getParameterID (i));
        EXPECT_EQ (plugin->getParameterDefaultValue (i), 0.0f);
        EXPECT_FALSE (plugin->isMetaParameter (i));
        // The host is offered a practically continuous range, although the plugin rounds values to
        // a few steps when it stores them.
        EXPECT_EQ (plugin->getParameterNumSteps (i), 0x7fffffff);
        EXPECT_TRUE (plugin->isParameterAutomatable (i));
        EXPECT_FALSE (plugin->isParameterOrientationInverted (i));
        EXPECT_EQ (plugin->getParameterLabel (i), juce::String());
    }

    EXPECT_EQ (distinctIds.size(), 5u);
    EXPECT_EQ (plugin->getParameterName (5), juce::String());
    EXPECT_EQ (plugin->getParameterName (-1), juce::String());

    // The processor keeps the index-based interface: no managed parameter objects.
    EXPECT_EQ (plugin->getParameters().size(), 0);
}

TEST (ProcessorParameters, TheMasterBypassIsSeparateFromParameterZero)
{
    auto plugin = makePlugin();
    // The processor owns this object; the pointer must not be deleted here.
    auto* masterBypass = plugin->getBypassParameter();

    ASSERT_NE (masterBypass, nullptr);
    EXPECT_EQ (masterBypass->getName (100), "Master Bypass");
    EXPECT_EQ (masterBypass->getDefaultValue(), 0.0f);

    // Sets the separate parameter alone. If it were tied to parameter 0, the bypass field would
    // change as well.
    masterBypass->setValue (1.0f);
    EXPECT_FALSE (plugin->bypass.load());
    EXPECT_EQ (plugin->getParameter (0), 0.0f);
}

TEST (ProcessorBuses, StereoInAndOutEnabledFromConstructionAndNothingElse)
{
    auto plugin = makePlugin();

    EXPECT_EQ (plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBusCount (false), 1);

    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();

    // The first inner list holds the input buses and the second the output buses. The refused
    // layouts below include a wrong input alone, a wrong output alone and a disabled input.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported ({ { stereo }, { stereo } }));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported ({ { mono }, { stereo } }));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported ({ { mono }, { mono } }));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported ({ { stereo }, { juce::AudioChannelSet::create5point1() } }));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported ({ { juce::AudioChannelSet::disabled() }, { stereo } }));
}

TEST (ProcessorBlocks, TheBypassedPathLeavesEverySampleAsItWas)
{
    auto plugin = makePlugin();
    plugin->prepareToPlay (44100.0, 512);

    // The values code to dither, curve and depth steps 1, 1, 1, then 2, 3, 2, then 1, 0, 1; for
    // instance, 0.333333343 * 3 + 0.5 = 1.5 stores curve 1.
    for (auto [dither, curve, depth] : { std::tuple { 0.5f, 0.333333343f, 0.5f }, { 1.0f, 1.0f, 1.0f }, { 0.5f, 0.0f, 0.5f } })
    {
        plugin->setParameter (1, dither);
        plugin->setParameter (2, curve);
        plugin->setParameter (3, depth);

        // 777 samples exceed the 512 announced in prepareToPlay, so the bypassed path may not
        // depend on that size.
        auto buffer = rampBuffer (2, 777);
        const auto original = buffer;
        juce::MidiBuffer midi;
        plugin->processBlockBypassed (buffer, midi);
        EXPECT_TRUE (bitIdentical (buffer, original));
    }
}

TEST (ProcessorBlocks, TheHostsMasterBypassRoutesProcessBlockThroughTheBypassedPath)
{
    auto plugin = makePlugin();
    plugin->prepareToPlay (44100.0, 512);
    plugin->setParameter (1, 0.5f);   // TPDF
    plugin->setParameter (3, 0.5f);   // 16 bit

    juce::MidiBuffer midi;
    auto processed = rampBuffer (2, 256);
    const auto original = processed;
    plugin->processBlock (processed, midi);
    // This has to hold first: if the settings left the ramp alone, the bypass comparison below
    // would prove nothing.
    EXPECT_FALSE (bitIdentical (processed, original)) << "16 bit TPDF must change the ramp";

    plugin->getBypassParameter()->setValue (1.0f);
    // Built again because processBlock overwrote the first buffer; equal arguments give equal
    // samples, so the earlier copy still serves as the reference.
    auto bypassed = rampBuffer (2, 256);
    plugin->processBlock (bypassed, midi);
    EXPECT_TRUE (bitIdentical (bypassed, original));
}

TEST (ProcessorBlocks, EmptyBlocksAreAccepted)
{
    auto plugin = makePlugin();
    plugin->prepareToPlay (44100.0, 512);
    // Two channels of zero samples: there is nothing to compare, so the test passes when both
    // calls return normally.
    juce::AudioSampleBuffer empty (2, 0);
    juce::MidiBuffer midi;
    plugin->processBlock (empty, midi);
    plugin->processBlockBypassed (empty, midi);
}

TEST (ProcessorBlocks, OutputsWithoutAnInputCarrySilence)
{
    AnyLayoutPlugin plugin;
    // One input and two outputs is a layout the plain JucePlugin refuses, hence the subclass. The
    // assertions that follow stop the test if the layout was not taken.
    plugin.setPlayConfigDetails (1, 2, 44100.0, 64);
    ASSERT_EQ (plugin.getTotalNumInputChannels(), 1);
    ASSERT_EQ (plugin.getTotalNumOutputChannels(), 2);
    plugin.prepareToPlay (44100.0, 64);
    plugin.setParameter (3, 0.5f);   // 16 bit, dither off: channel 0 is rounded down

    juce::MidiBuffer midi;
    for (bool bypassed : { false, true })
    {
        // Channel 1 starts with a ramp that is not zero, so the silence expected there must be
        // written by the plugin on both paths.
        auto buffer = rampBuffer (2, 64);
        const auto original = buffer;

        if (bypassed)
            plugin.processBlockBypassed (buffer, midi);
        else
            plugin.processBlock (buffer, midi);

        for (int i = 0; i < 64; ++i)
            EXPECT_EQ (buffer.getSample (1, i), 0.0f);

        const float in = original.getSample (0, 10);
        // Sample 10 is about 0.032943, or 1079.49 steps of 2^-15, so the processed value is 1079 /
        // 32768. Bypassed, the input comes back exactly.
        const float expected = bypassed ? in : std::floor (in * 32768.0f) / 32768.0f;
        EXPECT_EQ (buffer.getSample (0, 10), expected);
    }
}

TEST (ProcessorEditor, EveryCallBuildsANewEditor)
{
    auto plugin = makePlugin();
    // The caller owns the editor that createEditor returns. Both are declared after the plugin and
    // are thus destroyed before it, and both stay alive until the comparison, so different
    // addresses do mean different editors.
    std::unique_ptr<juce::AudioProcessorEditor> first (plugin->createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> second (plugin->createEditor());
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
