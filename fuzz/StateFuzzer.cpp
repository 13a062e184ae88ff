// Feeds arbitrary bytes to the state restore of one processor and checks, beyond "no crash,
// no undefined behaviour", that a restore either leaves everything as it was or applies a
// state that then survives a save and a restore unchanged.

#include "processor/JucePlugin.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
    struct Snapshot
    {
        bool bypass, abState;
        int32_t ditherType, noiseShaping, bitDepth;
        uint32_t aBits[4], bBits[4];

        static Snapshot of (const JucePlugin& p)
        {
            Snapshot s {};
            s.bypass = p.bypass.load();
            s.abState = p.abState.load();
            s.ditherType = p.ditherType.load();
            s.noiseShaping = p.noiseShaping.load();
            s.bitDepth = p.bitDepth.load();

            for (int i = 0; i < 4; ++i)
            {
                const float a = p.aBuf[i].load(), b = p.bBuf[i].load();
                std::memcpy (&s.aBits[i], &a, 4);
                std::memcpy (&s.bBits[i], &b, 4);
            }

            return s;
        }

        bool operator== (const Snapshot& o) const
        {
            return bypass == o.bypass && abState == o.abState && ditherType == o.ditherType
                && noiseShaping == o.noiseShaping && bitDepth == o.bitDepth
                && std::memcmp (aBits, o.aBits, sizeof (aBits)) == 0
                && std::memcmp (bBits, o.bBits, sizeof (bBits)) == 0;
        }
    };

    void startFrom (JucePlugin& p)
    {
        p.bypass = true;
        p.ditherType = 1;
        p.noiseShaping = 2;
        p.bitDepth = 1;
        p.abState = false;

        for (int i = 0; i < 4; ++i)
        {
            p.aBuf[i] = 0.25f * (float) i;
            p.bBuf[i] = 1.0f / 3.0f;
        }

        p.clearEngineChangeIndex();
        p.clearEditorChangeIndex();
    }

    void check (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "state fuzzer: %s\n", what);
            std::abort();
        }
    }

    JucePlugin* processor = nullptr;
    JucePlugin* second = nullptr;
}

// libFuzzer's entry points, declared as its driver calls them.
extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor opens a settings store under the home folder; keep it away from the
    // user's own, in a folder that lives only for this run.
    const auto home = juce::File::createTempFile ("telvaro-fuzz-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", home.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);

    juce::initialiseJuce_GUI();
    processor = new JucePlugin();
    second = new JucePlugin();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    startFrom (*processor);
    const auto before = Snapshot::of (*processor);

    // libFuzzer hands over a buffer of exactly this size: any read past its end is caught.
    processor->setStateInformation (data, (int) size);

    const auto engineMarker = processor->getEngineChangeIndex();
    const auto editorMarker = processor->getEditorChangeIndex();
    check (engineMarker == editorMarker, "the two markers disagree after a restore");

    if (engineMarker == -1)
    {
        check (Snapshot::of (*processor) == before, "a refused restore changed a field");
        return 0;
    }

    check (engineMarker == 5, "an accepted restore must mark several changes");

    // Whatever was accepted must be saved and read back exactly.
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    startFrom (*second);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    check (second->getEngineChangeIndex() == 5, "a saved state was refused");
    check (Snapshot::of (*second) == Snapshot::of (*processor), "a saved state came back different");
    return 0;
}
