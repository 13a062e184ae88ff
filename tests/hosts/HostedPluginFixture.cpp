/*
 * Gives the hosted plug-in tests one plug-in host per test suite and a new plug-in instance per
 * test, along with helpers to find parameters, make a signal, run a block and compare results. The
 * host is created before a suite's first test and deleted after its last, while each instance is
 * released at the end of its own test and so goes before the host.
 */
#include "tests/hosts/HostedPluginFixture.h"

#include "tests/hosts/PluginIdentity.h"

#include <cmath>
#include <cstring>

PluginHost* HostedPluginFixture::sharedHost = nullptr;

void HostedPluginFixture::SetUpTestSuite()
{
    if (sharedHost == nullptr)
        sharedHost = new PluginHost();
}

void HostedPluginFixture::TearDownTestSuite()
{
    delete sharedHost;
    // Back to null, so that the next suite using this fixture builds a host of its own.
    sharedHost = nullptr;
}

void HostedPluginFixture::SetUp()
{
    instance = newInstance();
    // A fatal failure here makes GoogleTest skip the test body but still call TearDown, which
    // therefore checks for null.
    ASSERT_NE (instance, nullptr);
}

void HostedPluginFixture::TearDown()
{
    if (instance != nullptr)
        instance->releaseResources();

    instance.reset();
}

std::unique_ptr<juce::AudioPluginInstance> HostedPluginFixture::newInstance() const
{
    return host().instantiate (format(), sampleRate, blockSize);
}

std::vector<juce::AudioProcessorParameter*> HostedPluginFixture::fiveParameters (juce::AudioPluginInstance& hosted)
{
    std::vector<juce::AudioProcessorParameter*> result;

    for (const auto& expected : PluginIdentity::parameters)
    {
        juce::AudioProcessorParameter* match = nullptr;

        // The bypass parameter is left out because a host may give it the same name as one of the
        // five.
        for (auto* parameter : hosted.getParameters())
            if (parameter->getName (1024) == expected.name && parameter != hosted.getBypassParameter())
                match = parameter;

        if (match == nullptr)
            ADD_FAILURE() << "the host shows no parameter named \"" << expected.name << "\"";

        // A missing parameter is stored as null, so indices still line up with
        // PluginIdentity::parameters; callers must check for it.
        result.push_back (match);
    }

    return result;
}

juce::AudioBuffer<float> HostedPluginFixture::testSignal (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    // The right channel runs at twice the left's frequency, so swapped channels show: the first
    // samples are about 0.007 and 0.014.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.7f * std::sin (0.01f * (float) (i + 1) * (float) (channel + 1)) + 1.0e-7f);

    return buffer;
}

void HostedPluginFixture::processBlock (juce::AudioPluginInstance& hosted, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    // JUCE expects the callback lock to be held around processBlock, which keeps out other threads
    // that take it.
    const juce::ScopedLock lock (hosted.getCallbackLock());
    hosted.processBlock (buffer, midi);
}

bool HostedPluginFixture::sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    // Bytes are compared, so 0.0 and -0.0 differ while identical NaNs match.
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                         sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

std::string formatTestName (const ::testing::TestParamInfo<PluginHost::Format>& info)
{
    return PluginHost::nameOf (info.param).toStdString();
}

// GoogleTest finds this overload by argument type and prints the format's name in its messages.
void PrintTo (PluginHost::Format format, std::ostream* out)
{
    *out << PluginHost::nameOf (format);
}
