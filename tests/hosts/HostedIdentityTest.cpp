#include "tests/hosts/HostedPluginFixture.h"
#include "tests/hosts/PluginIdentity.h"

#include <set>

// What a host learns about the plug-in before it plays a note: identity, buses,
// parameters, the master bypass.
class HostedIdentity : public HostedPluginFixture
{
protected:
    static juce::String idOf (const juce::AudioProcessorParameter* parameter)
    {
        if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (parameter))
            return hosted->getParameterID();

        ADD_FAILURE() << "a hosted parameter that is not a HostedAudioProcessorParameter";
        return {};
    }
};

TEST_P (HostedIdentity, NameManufacturerAndVersion)
{
    const auto description = host().describe (format());

    EXPECT_EQ (description.name, PluginIdentity::name);
    EXPECT_EQ (description.manufacturerName, PluginIdentity::manufacturer);
    EXPECT_EQ (instance->getName(), PluginIdentity::name);
    EXPECT_FALSE (description.isInstrument);

    // JUCE's LV2 host reads no version; the lilv test checks the bundle's version instead.
    if (format() == PluginHost::Format::vst3)
    {
        EXPECT_EQ (description.version, PluginIdentity::version);
        EXPECT_EQ (description.category, "Fx|Mastering");
    }
}

TEST_P (HostedIdentity, ExactlyStereoInAndStereoOut)
{
    const auto description = host().describe (format());
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);

    const auto layout = [] (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (in);
        result.outputBuses.add (out);
        return result;
    };

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (stereo, stereo)));

    // JUCE's VST3 host cannot ask a VST3 plug-in about other layouts (it only switches
    // buses on and off); the VST3 scanner test checks the buses the plug-in declares.
    if (format() == PluginHost::Format::lv2)
    {
        EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (mono, mono)));
        EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (mono, stereo)));
        EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (stereo, mono)));
    }
}

TEST_P (HostedIdentity, NoMidi)
{
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_FALSE (instance->isMidiEffect());
}

TEST_P (HostedIdentity, FiveParametersWithTheirNamesStartingAtZero)
{
    // The five and the master bypass, nothing else (no program parameter, no second bypass).
    EXPECT_EQ (instance->getParameters().size(), PluginIdentity::numParameters + 1);

    const auto parameters = fiveParameters (*instance);

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        SCOPED_TRACE (PluginIdentity::parameters[i].name);
        const auto* parameter = parameters[i];

        if (parameter == nullptr)
            continue;

        EXPECT_EQ (parameter->getDefaultValue(), 0.0f);
        EXPECT_EQ (parameter->getValue(), 0.0f);
        EXPECT_TRUE (parameter->isAutomatable());

        // LV2 carries no value texts; JUCE's LV2 host makes up its own.
        if (format() == PluginHost::Format::vst3)
        {
            EXPECT_EQ (parameter->getCurrentValueAsText(), "0.00");
        }
    }
}

TEST_P (HostedIdentity, ParameterIdsAreStableAndDistinct)
{
    const auto parameters = fiveParameters (*instance);
    std::set<juce::String> seen;

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (parameters[i] == nullptr)
            continue;

        const auto& expected = PluginIdentity::parameters[i];
        const auto id = idOf (parameters[i]);

        EXPECT_EQ (id, format() == PluginHost::Format::vst3 ? expected.vst3Id : expected.lv2Id) << expected.name;
        seen.insert (id);
    }

    ASSERT_NE (instance->getBypassParameter(), nullptr);
    seen.insert (idOf (instance->getBypassParameter()));

    EXPECT_EQ (seen.size(), (size_t) PluginIdentity::numParameters + 1);
}

TEST_P (HostedIdentity, MasterBypassIsAParameterOfItsOwn)
{
    auto* masterBypass = instance->getBypassParameter();
    ASSERT_NE (masterBypass, nullptr);

    for (auto* parameter : fiveParameters (*instance))
        EXPECT_NE (masterBypass, parameter);

    EXPECT_EQ (masterBypass->getValue(), 0.0f);
    EXPECT_EQ (masterBypass->getDefaultValue(), 0.0f);

    if (format() == PluginHost::Format::vst3)
    {
        EXPECT_EQ (masterBypass->getName (1024), PluginIdentity::masterBypassName);
        EXPECT_EQ (idOf (masterBypass), PluginIdentity::masterBypassVst3Id);
    }
    else
    {
        // LV2's bypass is the standard 'enabled' port; the host names it (JUCE's: "Bypass").
        EXPECT_EQ (idOf (masterBypass), PluginIdentity::masterBypassLv2Id);
    }

    // Exactly one parameter of each of the five names: the host's bypass does not take
    // parameter 0's name in VST3, where the plug-in names it.
    if (format() == PluginHost::Format::vst3)
    {
        int named = 0;

        for (auto* parameter : instance->getParameters())
            named += parameter->getName (1024) == "Bypass" ? 1 : 0;

        EXPECT_EQ (named, 1);
    }
}

TELVARO_INSTANTIATE_FOR_BOTH_FORMATS (HostedIdentity);
