#include "tests/hosts/HostedPluginFixture.h"
#include "tests/hosts/PluginIdentity.h"

#include <cmath>

// Parameters set on the host's side and blocks processed through the format wrapper.
class HostedProcessing : public HostedPluginFixture
{
protected:
    enum Index { bypass, ditherType, noiseShaping, bitDepth, ab };

    // Host parameter changes reach the plug-in with the next block, as in a playing host.
    void setThroughHost (std::initializer_list<std::pair<Index, float>> values)
    {
        const auto parameters = fiveParameters (*instance);

        for (const auto& [index, value] : values)
            if (auto* parameter = parameters[(size_t) index])
                parameter->setValueNotifyingHost (value);

        auto block = testSignal();
        processBlock (*instance, block);
    }

    // Dither, a curve and a bit depth: every stage of the engine in use.
    void switchEverythingOn()
    {
        setThroughHost ({ { ditherType, 1.0f }, { noiseShaping, 1.0f }, { bitDepth, 0.5f } });
    }
};

TEST_P (HostedProcessing, ParameterValuesSetByTheHostReadBack)
{
    const float third = 1.0f / 3.0f, twoThirds = 2.0f / 3.0f;
    setThroughHost ({ { bypass, 1.0f }, { ditherType, 0.5f }, { noiseShaping, twoThirds }, { bitDepth, 1.0f }, { ab, 1.0f } });

    const auto parameters = fiveParameters (*instance);
    ASSERT_NE (parameters[bypass], nullptr);

    EXPECT_EQ (parameters[bypass]->getValue(), 1.0f);
    EXPECT_EQ (parameters[ditherType]->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (parameters[noiseShaping]->getValue(), twoThirds);
    EXPECT_EQ (parameters[bitDepth]->getValue(), 1.0f);
    EXPECT_EQ (parameters[ab]->getValue(), 1.0f);

    setThroughHost ({ { noiseShaping, third } });
    EXPECT_FLOAT_EQ (parameters[noiseShaping]->getValue(), third);
}

TEST_P (HostedProcessing, ProcessesBlocksOfAnyLength)
{
    switchEverythingOn();

    for (const int numSamples : { blockSize, 1, 7, blockSize / 2 })
    {
        auto block = testSignal (numSamples);
        processBlock (*instance, block);

        ASSERT_EQ (block.getNumChannels(), 2);
        ASSERT_EQ (block.getNumSamples(), numSamples);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < numSamples; ++i)
                ASSERT_TRUE (std::isfinite (block.getSample (channel, i))) << "channel " << channel << " sample " << i;
    }
}

TEST_P (HostedProcessing, MasterBypassPassesAudioUnchanged)
{
    switchEverythingOn();

    auto* masterBypass = instance->getBypassParameter();
    ASSERT_NE (masterBypass, nullptr);
    masterBypass->setValueNotifyingHost (1.0f);

    // The switch arrives with the first block and holds for every block after it.
    for (int i = 0; i < 3; ++i)
    {
        const auto input = testSignal();
        auto block = input;
        processBlock (*instance, block);
        EXPECT_TRUE (sameSamples (block, input)) << "block " << i;
    }

    // The plug-in's own bypass parameter is untouched by the host's.
    EXPECT_EQ (fiveParameters (*instance)[bypass]->getValue(), 0.0f);
}

TEST_P (HostedProcessing, BypassParameterPassesAudioUnchanged)
{
    switchEverythingOn();
    setThroughHost ({ { bypass, 1.0f } });

    ASSERT_EQ (instance->getBypassParameter()->getValue(), 0.0f);

    const auto input = testSignal();
    auto block = input;
    processBlock (*instance, block);
    EXPECT_TRUE (sameSamples (block, input));
}

TELVARO_INSTANTIATE_FOR_BOTH_FORMATS (HostedProcessing);

// The texts come from the plug-in itself, so they show the step it stored, whatever value
// the host sent. Only VST3 carries value texts from the plug-in to the host; an LV2 host
// makes up its own.
class HostedTexts : public HostedProcessing {};

TEST_P (HostedTexts, ShowTheStoredStep)
{
    struct Case { Index index; float sent; const char* text; };
    const Case cases[] {
        { ditherType,   0.5f,          "0.50" },
        { ditherType,   0.7f,          "0.50" },   // stored as step 1
        { ditherType,   1.0f,          "1.00" },
        { noiseShaping, 1.0f / 3.0f,   "0.33" },
        { noiseShaping, 0.6f,          "0.67" },   // stored as step 2
        { noiseShaping, 0.1f,          "0.00" },
        { bitDepth,     0.26f,         "0.50" },
        { bypass,       0.5f,          "0.00" },   // on only above one half
        { bypass,       0.51f,         "1.00" },
        { ab,           1.0f,          "1.00" },
    };

    const auto parameters = fiveParameters (*instance);

    for (const auto& c : cases)
    {
        auto* parameter = parameters[(size_t) c.index];
        ASSERT_NE (parameter, nullptr);

        setThroughHost ({ { c.index, c.sent } });
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.text)
            << PluginIdentity::parameters[c.index].name << " sent " << c.sent;
    }
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostedTexts, ::testing::Values (PluginHost::Format::vst3), formatTestName);
