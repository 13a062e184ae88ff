#include "processor/JucePlugin.h"

#include "editor/TelvaroLookAndFeel.h"
#include "platform/IppCore.h"
#include "processor/Algo.h"
#include "processor/MasterBypassParameter.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

// The factory function JUCE's plug-in wrappers (and our own host-format binding) call for
// every new instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new JucePlugin();
}

//==============================================================================
JucePlugin::JucePlugin()
    : juce::AudioProcessor (stereoInStereoOut()),
      masterBypass (std::make_unique<MasterBypassParameter>())
{
    ippInit();
    juce::LookAndFeel::setDefaultLookAndFeel (TelvaroLookAndFeel::getInstance());
    juce::Logger::setCurrentLogger (nullptr);

    bypass = false;
    ditherType = 0;
    noiseShaping = 0;
    bitDepth = 0;
    abState = false;

    for (int i = 0; i < 4; ++i)
    {
        aBuf[i] = getParameter (i);
        bBuf[i] = getParameter (i);
    }

    openSettingsStore();

    editorChangeIndex = ParameterCoding::severalChanged;
    engineChangeIndex = ParameterCoding::severalChanged;

    readStoredDefaults();

    algo = std::make_unique<Algo> (this);
}

juce::AudioProcessor::BusesProperties JucePlugin::stereoInStereoOut()
{
    // Enabled from the start: outside a plug-in wrapper nobody else would enable them, and
    // a processor without channels would be handed empty buffers.
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

JucePlugin::~JucePlugin()
{
    // The engine goes first so that its timer can no longer reach this processor; the
    // settings store then writes whatever change is still pending.
    algo.reset();
    settings.reset();
}

//==============================================================================
const juce::String JucePlugin::getName() const
{
    return "Telvaro Dither";
}

void JucePlugin::prepareToPlay (double, int)
{
    algo->clearState();
}

void JucePlugin::releaseResources()
{
    algo->releaseResources();
}

void JucePlugin::reset()
{
    algo->releaseResources();
}

void JucePlugin::processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages)
{
    // Formats that carry a bypass control of their own (VST3, LV2) switch it through the
    // master bypass parameter and always call processBlock.
    if (masterBypass->isOn())
    {
        processBlockBypassed (buffer, midiMessages);
        return;
    }

    algo->process (buffer, midiMessages, false);
    clearOutputChannelsWithoutInput (buffer);
}

void JucePlugin::processBlockBypassed (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages)
{
    algo->process (buffer, midiMessages, true);
    clearOutputChannelsWithoutInput (buffer);
}

void JucePlugin::clearOutputChannelsWithoutInput (juce::AudioSampleBuffer& buffer) const noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int lastChannel = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int channel = getTotalNumInputChannels(); channel < lastChannel; ++channel)
        buffer.clear (channel, 0, numSamples);
}

bool JucePlugin::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
const juce::String JucePlugin::getInputChannelName (int channelIndex) const  { return juce::String (channelIndex + 1); }
const juce::String JucePlugin::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool JucePlugin::isInputChannelStereoPair (int) const   { return true; }
bool JucePlugin::isOutputChannelStereoPair (int) const  { return true; }

bool JucePlugin::silenceInProducesSilenceOut() const { return false; }
double JucePlugin::getTailLengthSeconds() const      { return 0.0; }
bool JucePlugin::acceptsMidi() const                 { return false; }
bool JucePlugin::producesMidi() const                { return false; }

juce::AudioProcessorEditor* JucePlugin::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool JucePlugin::hasEditor() const { return true; }

//==============================================================================
int JucePlugin::getNumParameters() { return ParameterCoding::numParameters; }

const juce::String JucePlugin::getParameterName (int parameterIndex)
{
    return ParameterCoding::nameOf (parameterIndex);
}

juce::String JucePlugin::getParameterID (int parameterIndex)
{
    return ParameterCoding::stableIdOf (parameterIndex);
}

float JucePlugin::getParameter (int parameterIndex)
{
    using namespace ParameterCoding;

    switch (parameterIndex)
    {
        case bypassIndex:       return normalisedFromFlag (bypass.load (std::memory_order_relaxed));
        case ditherTypeIndex:   return normalisedFromHalfStep (ditherType.load (std::memory_order_relaxed));
        case noiseShapingIndex: return normalisedFromThirdStep (noiseShaping.load (std::memory_order_relaxed));
        case bitDepthIndex:     return normalisedFromHalfStep (bitDepth.load (std::memory_order_relaxed));
        case abIndex:           return normalisedFromFlag (abState.load (std::memory_order_relaxed));
        default:                return 0.0f;
    }
}

const juce::String JucePlugin::getParameterText (int parameterIndex)
{
    char text[32];
    ParameterCoding::formatTwoDecimals (getParameter (parameterIndex), text, (int) sizeof (text));
    return text;
}

float JucePlugin::getParameterDefaultValue (int) { return 0.0f; }

bool JucePlugin::isMetaParameter (int) const { return false; }

void JucePlugin::setParameter (int parameterIndex, float newValue)
{
    using namespace ParameterCoding;
    constexpr auto relaxed = std::memory_order_relaxed;

    switch (parameterIndex)
    {
        case bypassIndex:       bypass.store (flagFromNormalised (newValue), relaxed); break;
        case ditherTypeIndex:   ditherType.store (halfStepFromNormalised (newValue), relaxed); break;
        case noiseShapingIndex: noiseShaping.store (thirdStepFromNormalised (newValue), relaxed); break;
        case bitDepthIndex:     bitDepth.store (halfStepFromNormalised (newValue), relaxed); break;
        case abIndex:           abState.store (flagFromNormalised (newValue), relaxed); break;
        default:                break;
    }

    // The engine's marker first: the editor only clears its own marker once the engine's is
    // clear, so the engine must never lag behind.
    updateMarker (engineChangeIndex, parameterIndex);
    updateMarker (editorChangeIndex, parameterIndex);
}

juce::AudioProcessorParameter* JucePlugin::getBypassParameter() const
{
    return masterBypass.get();
}

//==============================================================================
void JucePlugin::updateMarker (std::atomic<int>& marker, int changedIndex) noexcept
{
    // -1 or the same index: that index; anything else: several. A compare-exchange, so a
    // reset landing from the message thread meanwhile is never overwritten by a stale value.
    int current = marker.load();

    for (;;)
    {
        const int next = (current == ParameterCoding::nothingChanged || current == changedIndex)
                             ? changedIndex
                             : ParameterCoding::severalChanged;

        if (marker.compare_exchange_weak (current, next))
            return;
    }
}

void JucePlugin::markEverythingChanged() noexcept
{
    engineChangeIndex = ParameterCoding::severalChanged;
    editorChangeIndex = ParameterCoding::severalChanged;
}

void JucePlugin::tellHostRestoredValues()
{
    // A restore writes the fields directly, so the host's own copy of the values is stale.
    // VST3 hosts read every value back after a restore by themselves (and the wrapper
    // ignores these calls while it restores); LV2 hosts only learn a value that the
    // plug-in sends them, as after a change made in the editor.
    for (int i = 0; i < ParameterCoding::numParameters; ++i)
        sendParamChangeMessageToListeners (i, getParameter (i));
}

int JucePlugin::getEditorChangeIndex() const noexcept { return editorChangeIndex.load(); }
int JucePlugin::getEngineChangeIndex() const noexcept { return engineChangeIndex.load(); }

void JucePlugin::clearEngineChangeIndex() noexcept
{
    engineChangeIndex = ParameterCoding::nothingChanged;
}

int JucePlugin::takeEngineChangeIndex() noexcept
{
    int current = engineChangeIndex.load();

    while (current >= 0)
        if (engineChangeIndex.compare_exchange_weak (current, ParameterCoding::nothingChanged))
            break;

    return current;
}

void JucePlugin::clearEditorChangeIndex() noexcept
{
    // Never while the engine still has a change pending.
    if (engineChangeIndex.load() != ParameterCoding::nothingChanged)
        return;

    editorChangeIndex = ParameterCoding::nothingChanged;

    // A host thread may have changed a parameter between the test above and the reset: it
    // writes the engine's marker before the editor's, so it shows here. Put the change back
    // so that the editor's next tick refreshes for it.
    const int pending = engineChangeIndex.load();

    if (pending != ParameterCoding::nothingChanged)
        updateMarker (editorChangeIndex, pending);
}

juce::PropertiesFile* JucePlugin::getPropertiesFile() const noexcept
{
    return settings.get();
}

//==============================================================================
int JucePlugin::getNumPrograms()                              { return 0; }
int JucePlugin::getCurrentProgram()                           { return 0; }
void JucePlugin::setCurrentProgram (int)                      {}
const juce::String JucePlugin::getProgramName (int)           { return {}; }
void JucePlugin::changeProgramName (int, const juce::String&) {}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
