#pragma once

#include "tests/hosts/PluginHost.h"

#include <gtest/gtest.h>

#include <vector>

// One hosted instance per test, in the format the test is instantiated for. The host (and
// with it the formats' module caches and LV2 world) lives for the whole suite.
class HostedPluginFixture : public ::testing::TestWithParam<PluginHost::Format>
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

protected:
    void SetUp() override;
    void TearDown() override;

    PluginHost::Format format() const { return GetParam(); }
    PluginHost& host() const { return *sharedHost; }

    std::unique_ptr<juce::AudioPluginInstance> newInstance() const;

    // The processor's five parameters as the host shows them, in index order, found by
    // name; a missing one fails the test and is null.
    static std::vector<juce::AudioProcessorParameter*> fiveParameters (juce::AudioPluginInstance& instance);

    // A stereo block with a signal off every quantisation grid, so that any change to a
    // sample shows.
    static juce::AudioBuffer<float> testSignal (int numSamples = blockSize);

    // One block through the hosted instance, in place.
    static void processBlock (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer);

    static bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    std::unique_ptr<juce::AudioPluginInstance> instance;

private:
    static PluginHost* sharedHost;
};

// Test names end in the format: ".../VST3", ".../LV2".
std::string formatTestName (const ::testing::TestParamInfo<PluginHost::Format>& info);
void PrintTo (PluginHost::Format format, std::ostream* out);

#define TELVARO_INSTANTIATE_FOR_BOTH_FORMATS(fixture) \
    INSTANTIATE_TEST_SUITE_P (Hosted, fixture, \
                              ::testing::Values (PluginHost::Format::vst3, PluginHost::Format::lv2), \
                              formatTestName)
