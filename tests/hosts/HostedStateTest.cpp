#include "tests/hosts/HostedPluginFixture.h"
#include "tests/hosts/PluginIdentity.h"

// The plug-in's state as a host saves and restores it: getStateInformation and
// setStateInformation on the hosted instance, which the format wrappers turn into their
// own state calls. Everything is checked by parameter values and by whole saved states,
// never by the layout of the plug-in's chunk.
class HostedState : public HostedPluginFixture
{
protected:
    enum Index { bypass, ditherType, noiseShaping, bitDepth, ab };

    // Values as the plug-in reports its steps: bypass on, TPDF, curve 2, 20 bit, set B.
    static constexpr float changed[PluginIdentity::numParameters] { 1.0f, 0.5f, 2.0f / 3.0f, 1.0f, 1.0f };

    static void setThroughHost (juce::AudioPluginInstance& hosted, int index, float value)
    {
        if (auto* parameter = fiveParameters (hosted)[(size_t) index])
            parameter->setValueNotifyingHost (value);
    }

    // Host changes reach the plug-in with the next block; so do the plug-in's messages to
    // the host.
    static void playOneBlock (juce::AudioPluginInstance& hosted)
    {
        auto block = testSignal();
        processBlock (hosted, block);
    }

    static juce::MemoryBlock save (juce::AudioPluginInstance& hosted)
    {
        juce::MemoryBlock state;
        hosted.getStateInformation (state);
        return state;
    }

    static void restore (juce::AudioPluginInstance& hosted, const juce::MemoryBlock& state)
    {
        hosted.setStateInformation (state.getData(), (int) state.getSize());
    }

    juce::MemoryBlock savedWithEveryParameterChanged()
    {
        for (int i = 0; i < PluginIdentity::numParameters; ++i)
            setThroughHost (*instance, i, changed[i]);

        playOneBlock (*instance);
        return save (*instance);
    }

    static void expectHostShows (juce::AudioPluginInstance& hosted, const float (&expected)[PluginIdentity::numParameters])
    {
        const auto parameters = fiveParameters (hosted);

        for (size_t i = 0; i < parameters.size(); ++i)
        {
            if (parameters[i] != nullptr)
            {
                EXPECT_FLOAT_EQ (parameters[i]->getValue(), expected[i]) << PluginIdentity::parameters[i].name;
            }
        }
    }
};

// Each of the five reaches the plug-in's state on its own, and a fresh instance's state
// differs from all of them.
TEST_P (HostedState, EveryParameterReachesTheSavedState)
{
    std::vector<juce::MemoryBlock> states { save (*instance) };

    for (int i = 0; i < PluginIdentity::numParameters; ++i)
    {
        auto hosted = newInstance();
        ASSERT_NE (hosted, nullptr);

        setThroughHost (*hosted, i, changed[i]);
        playOneBlock (*hosted);
        states.push_back (save (*hosted));
    }

    for (size_t a = 0; a < states.size(); ++a)
        for (size_t b = a + 1; b < states.size(); ++b)
            EXPECT_NE (states[a], states[b]) << "states " << a << " and " << b << " are the same";
}

// Restored into a fresh instance and saved again, the state comes back as it was.
TEST_P (HostedState, RestoredStateIsSavedUnchanged)
{
    const auto original = savedWithEveryParameterChanged();

    auto restored = newInstance();
    ASSERT_NE (restored, nullptr);
    restore (*restored, original);
    playOneBlock (*restored);

    EXPECT_EQ (save (*restored), original);
}

// The host's own view of the parameters follows a restore, so that its controls (and any
// value it later writes back) are the restored ones, not the ones it had before.
TEST_P (HostedState, HostSeesTheRestoredValues)
{
    const auto original = savedWithEveryParameterChanged();

    auto restored = newInstance();
    ASSERT_NE (restored, nullptr);
    restore (*restored, original);
    playOneBlock (*restored);

    expectHostShows (*restored, changed);

    // And back: restoring a fresh instance's state shows every parameter at 0 again.
    const float zeros[PluginIdentity::numParameters] {};
    auto fresh = newInstance();
    ASSERT_NE (fresh, nullptr);
    restore (*restored, save (*fresh));
    playOneBlock (*restored);

    expectHostShows (*restored, zeros);
}

// Restoring the state it has just saved changes nothing the host sees.
TEST_P (HostedState, RestoringTheCurrentStateChangesNothing)
{
    const auto original = savedWithEveryParameterChanged();

    restore (*instance, original);
    playOneBlock (*instance);

    expectHostShows (*instance, changed);
    EXPECT_EQ (save (*instance), original);
}

TELVARO_INSTANTIATE_FOR_BOTH_FORMATS (HostedState);
