#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "processor/ParameterCoding.h"

class Algo;
class MasterBypassParameter;

// The plug-in's audio processor: one per plug-in instance. It holds the five parameters,
// the two A/B stores, the two change markers, the per-user settings store and the engine,
// and hands every block to the engine.
//
// The processor's parameter interface is JUCE's index-based one (getNumParameters,
// getParameter, setParameter, ...), which JUCE 7 still supports but marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class JucePlugin : public juce::AudioProcessor
{
public:
    JucePlugin();
    ~JucePlugin() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlockBypassed (juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    //==============================================================================
    int getNumParameters() override;
    const juce::String getParameterName (int parameterIndex) override;
    juce::String getParameterID (int parameterIndex) override;
    float getParameter (int parameterIndex) override;
    const juce::String getParameterText (int parameterIndex) override;
    float getParameterDefaultValue (int parameterIndex) override;
    void setParameter (int parameterIndex, float newValue) override;
    bool isMetaParameter (int parameterIndex) const override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;

    // The host's master bypass. It is not one of the five parameters: while it is on,
    // blocks go through processBlockBypassed and leave the audio untouched.
    juce::AudioProcessorParameter* getBypassParameter() const override;

    //==============================================================================
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Change markers: -1 nothing changed, 0 to 4 the one parameter that changed, 5 several.
    int getEditorChangeIndex() const noexcept;
    int getEngineChangeIndex() const noexcept;
    void clearEditorChangeIndex() noexcept;
    void clearEngineChangeIndex() noexcept;

    // Reads the engine's marker and resets it in one step, so that a change arriving from a
    // host thread between the read and the reset is not lost. A marker that stands below 0
    // is left as it is and returned.
    int takeEngineChangeIndex() noexcept;

    juce::PropertiesFile* getPropertiesFile() const noexcept;

    // The state element that the host's document and the settings files hold.
    juce::XmlElement createStateXml();
    void applyStateXml (const juce::XmlElement& xml);

    //==============================================================================
    // The parameter fields. They hold step indices (Parameters: see ParameterCoding.h),
    // are written outside the audio thread and read by the engine during every block; each
    // is a whole atomic value and none depends on another, so relaxed access is enough.
    std::atomic<bool> bypass { false };
    std::atomic<int32_t> ditherType { 0 };
    std::atomic<int32_t> noiseShaping { 0 };
    std::atomic<int32_t> bitDepth { 0 };
    std::atomic<bool> abState { false };

    // The A/B comparison stores: one normalised value for each of parameters 0 to 3.
    std::atomic<float> aBuf[4];
    std::atomic<float> bBuf[4];

protected:
    // Play configurations other than stereo in and out are refused by the real processor;
    // a subclass may accept them (the output-clearing rule of processBlock then applies).
    void clearOutputChannelsWithoutInput (juce::AudioSampleBuffer& buffer) const noexcept;

private:
    friend struct JucePluginTestAccess;   // lets tests watch the order of teardown

    static BusesProperties stereoInStereoOut();
    static void updateMarker (std::atomic<int>& marker, int changedIndex) noexcept;
    void markEverythingChanged() noexcept;
    void tellHostRestoredValues();

    void openSettingsStore();
    void readStoredDefaults();

    std::atomic<int> editorChangeIndex { ParameterCoding::severalChanged };
    std::atomic<int> engineChangeIndex { ParameterCoding::severalChanged };

    std::unique_ptr<MasterBypassParameter> masterBypass;
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<Algo> algo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JucePlugin)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
