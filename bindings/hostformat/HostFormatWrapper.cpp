/*
 * Hosts one processor and translates between the host's 32-bit controls and the processor's 0 to 1
 * parameters. A control written by the host is stored and passed on to the processor; a change
 * reported by the processor comes back through the listener callback and updates the same stored
 * value. Audio is processed in the host's output buffers, with the master bypass flag choosing the
 * processor call for each block. Controls and flag are atomic, as the audio thread and other
 * threads may touch them at the same time.
 */
#include "bindings/hostformat/HostFormatWrapper.h"

#include "bindings/hostformat/HostFormatIdentity.h"

#include <cmath>
#include <cstring>
#include <limits>

// The index-based parameter calls used below are marked deprecated in JUCE.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr double controlRangeBottom = -2147483648.0;
    // The span does not fit in an int32_t, so the mapping is worked out in double, which holds
    // every 32-bit integer exactly.
    constexpr double controlRangeSpan = 4294967295.0;   // INT32_MAX - INT32_MIN
}

HostFormatWrapper::HostFormatWrapper (const HostSettings& settings)
{
    // A new instance.
    plugin.reset (createPluginFilter());

    // Initialisation.
    blockSize = (settings.offersVariableBlockSizes && settings.largestBlockSize > 0)
                    ? settings.largestBlockSize
                    : HostFormatIdentity::fallbackBlockSize;

    plugin->setPlayConfigDetails (HostFormatIdentity::numInputs, HostFormatIdentity::numOutputs,
                                  settings.sampleRate, blockSize);

    numParameters = plugin->getNumParameters();
    // Atomics can be neither copied nor moved, so the vector is built at its final size and then
    // moved in as a whole; resize would not compile.
    parameterControls = std::vector<std::atomic<int32_t>> (static_cast<size_t> (numParameters));

    // Every control starts at the parameter's default, whatever the processor holds.
    for (int i = 0; i < numParameters; ++i)
        parameterControls[static_cast<size_t> (i)] = normalisedToControlValue (plugin->getParameterDefaultValue (i));

    // Registered only once the controls exist, since the callback writes into them.
    plugin->addListener (this);
    plugin->setPlayHead (nullptr);
    plugin->prepareToPlay (settings.sampleRate, blockSize);
}

HostFormatWrapper::~HostFormatWrapper()
{
    // The editor refers to the processor, so it has to go first. The listener is removed before
    // the processor is deleted.
    closeView();
    plugin->releaseResources();
    plugin->removeListener (this);
    plugin.reset();
}

//==============================================================================
int HostFormatWrapper::getNumControls() const noexcept
{
    return HostFormatIdentity::masterBypassControlIndex + numParameters;
}

bool HostFormatWrapper::isParameterControl (int controlIndex) const noexcept
{
    // Control 2 is parameter 0. Control 1, the bypass, gives -1 and is rejected here, so callers
    // handle it beforehand.
    const int parameterIndex = controlIndex - HostFormatIdentity::firstParameterControlIndex;
    return parameterIndex >= 0 && parameterIndex < numParameters;
}

juce::String HostFormatWrapper::getControlName (int controlIndex, int maximumLength) const
{
    if (controlIndex == HostFormatIdentity::masterBypassControlIndex)
    {
        // The longest of the falling-length names that fits.
        for (auto& name : juce::StringArray::fromLines (HostFormatIdentity::masterBypassNames))
            if (name.length() <= maximumLength)
                return name;

        // Reached when fewer than 3 characters are allowed, as the shortest name is "Byp". A limit
        // of 7 gives "MByp".
        return {};
    }

    if (! isParameterControl (controlIndex))
        return {};

    return plugin->getParameterName (controlIndex - HostFormatIdentity::firstParameterControlIndex, maximumLength);
}

juce::String HostFormatWrapper::getControlText (int controlIndex, int maximumLength) const
{
    if (controlIndex == HostFormatIdentity::masterBypassControlIndex)
        return juce::String (isMasterBypassOn() ? "On" : "Off").substring (0, maximumLength);

    if (! isParameterControl (controlIndex))
        return {};

    return plugin->getParameterText (controlIndex - HostFormatIdentity::firstParameterControlIndex, maximumLength);
}

int32_t HostFormatWrapper::getControlValue (int controlIndex) const noexcept
{
    // The two ends of the range stand for on and off, and setControlValue reads them back as the
    // same states.
    if (controlIndex == HostFormatIdentity::masterBypassControlIndex)
        return isMasterBypassOn() ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();

    if (! isParameterControl (controlIndex))
        return 0;

    return parameterControls[static_cast<size_t> (controlIndex - HostFormatIdentity::firstParameterControlIndex)].load();
}

void HostFormatWrapper::setControlValue (int controlIndex, int32_t value)
{
    if (controlIndex == HostFormatIdentity::masterBypassControlIndex)
    {
        // An on/off control: the upper half of the range is on.
        masterBypass = value >= 0;
        // The processor is not told; process() reads the flag at the next block.
        return;
    }

    if (! isParameterControl (controlIndex))
        return;

    const int parameterIndex = controlIndex - HostFormatIdentity::firstParameterControlIndex;
    // Stored before the processor is told, so if setParameter triggers a change notification, the
    // value reported there is the one that remains.
    parameterControls[static_cast<size_t> (parameterIndex)] = value;
    plugin->setParameter (parameterIndex, controlValueToNormalised (value));
}

bool HostFormatWrapper::isMasterBypassOn() const noexcept
{
    return masterBypass.load();
}

float HostFormatWrapper::controlValueToNormalised (int32_t value) noexcept
{
    return static_cast<float> ((static_cast<double> (value) - controlRangeBottom) / controlRangeSpan);
}

int32_t HostFormatWrapper::normalisedToControlValue (float normalised) noexcept
{
    const double v = juce::jlimit (0.0, 1.0, std::isnan (normalised) ? 0.0 : static_cast<double> (normalised));
    const double scaled = std::floor (v * controlRangeSpan + controlRangeBottom + 0.5);
    return static_cast<int32_t> (juce::jlimit (controlRangeBottom, -controlRangeBottom - 1.0, scaled));
}

void HostFormatWrapper::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // A change the plug-in made itself (setParameterNotifyingHost): the control follows.
    if (parameterIndex >= 0 && parameterIndex < numParameters)
        parameterControls[static_cast<size_t> (parameterIndex)] = normalisedToControlValue (newValue);
}

//==============================================================================
void HostFormatWrapper::process (const float* const* inputs, float* const* outputs, int numSamples) noexcept
{
    if (numSamples < 0)
        return;

    for (int channel = 0; channel < HostFormatIdentity::numOutputs; ++channel)
        if (channel < HostFormatIdentity::numInputs && inputs[channel] != outputs[channel])
            std::memcpy (outputs[channel], inputs[channel], sizeof (float) * static_cast<size_t> (numSamples));

    // Refers to the host's output memory without copying, so the processor's result lands there
    // directly.
    juce::AudioSampleBuffer buffer (outputs, HostFormatIdentity::numOutputs, numSamples);

    const juce::ScopedLock callbackLock (plugin->getCallbackLock());

    if (isMasterBypassOn())
        plugin->processBlockBypassed (buffer, emptyMidi);
    else
        plugin->processBlock (buffer, emptyMidi);
}

juce::MemoryBlock HostFormatWrapper::saveChunk() const
{
    juce::MemoryBlock chunk;
    plugin->getStateInformation (chunk);
    return chunk;
}

// Neither the master bypass nor the stored controls are written here. The controls follow only if
// the processor reports its changed parameters through the listener.
void HostFormatWrapper::restoreChunk (const juce::MemoryBlock& chunk)
{
    plugin->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}

// The caller must not delete the editor: closeView() does that, and deleting null there does
// nothing, so it may be called with no view open.
juce::AudioProcessorEditor* HostFormatWrapper::openView()
{
    return plugin->createEditorIfNeeded();
}

void HostFormatWrapper::closeView()
{
    // The editor tells the processor itself that it is going.
    delete plugin->getActiveEditor();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
