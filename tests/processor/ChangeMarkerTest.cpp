/*
 * Checks the two markers that tell the engine and the editor which parameter has changed.
 * setParameter writes to both; -1 means no change, an index names the one changed parameter, and 5
 * means several. Each consumer resets its own marker, but the editor's reset is held back while
 * the engine's marker is pending. The single-threaded tests pin these rules down step by step, and
 * the last one runs them against a second thread.
 */
#include "processor/JucePlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// setParameter is marked deprecated in JUCE, and these tests call it on purpose. The matching END
// line at the bottom restores the warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Holds both markers as one value, so that a single comparison checks the pair and a failure
    // prints the two together.
    struct Markers
    {
        int engine;
        int editor;
        bool operator== (const Markers& other) const { return engine == other.engine && editor == other.editor; }
    };

    std::ostream& operator<< (std::ostream& os, const Markers& m)
    {
        return os << "{engine " << m.engine << ", editor " << m.editor << "}";
    }

    class ChangeMarkers : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The factory returns the base processor type, while the markers belong to JucePlugin.
            // The fixture owns the new plug-in, so each test starts from a fresh one.
            plugin.reset (static_cast<JucePlugin*> (createPluginFilter()));
        }

        Markers markers() const { return { plugin->getEngineChangeIndex(), plugin->getEditorChangeIndex() }; }

        // The engine's marker goes first: while it is pending, clearing the editor's has no
        // effect.
        void resetBoth()
        {
            plugin->clearEngineChangeIndex();
            plugin->clearEditorChangeIndex();
            ASSERT_EQ (markers(), (Markers { -1, -1 }));
        }

        std::unique_ptr<JucePlugin> plugin;
    };
}

TEST_F (ChangeMarkers, BothStandAtSeveralAfterConstruction)
{
    EXPECT_EQ (markers(), (Markers { 5, 5 }));
}

TEST_F (ChangeMarkers, FollowTheSequencesOfSetParameter)
{
    struct Step { int index; Markers expected; };
    struct Sequence { const char* what; std::vector<Step> steps; };

    // Each step gives the index set and the markers expected after it. In the second row 2 is
    // stored as itself, 3 differs from it and makes 5, and the 5 then stays for 2 and 3 alike.
    // Indices outside the table follow the same rule, except -1, which reads as no change, so that
    // the 3 after it is stored as itself.
    const std::vector<Sequence> sequences {
        { "one parameter, repeatedly",       { { 2, { 2, 2 } }, { 2, { 2, 2 } } } },
        { "a second parameter makes several", { { 2, { 2, 2 } }, { 3, { 5, 5 } }, { 2, { 5, 5 } }, { 3, { 5, 5 } } } },
        { "bypass alone",                      { { 0, { 0, 0 } } } },
        { "an index outside the table",        { { 9, { 9, 9 } }, { 9, { 9, 9 } }, { 1, { 5, 5 } } } },
        { "a negative index",                  { { -2, { -2, -2 } }, { -2, { -2, -2 } }, { 4, { 5, 5 } } } },
        { "minus one leaves nothing changed",  { { -1, { -1, -1 } }, { 3, { 3, 3 } } } },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE (sequence.what);
        resetBoth();

        for (const auto& step : sequence.steps)
        {
            plugin->setParameter (step.index, 0.5f);
            EXPECT_EQ (markers(), step.expected) << "after setParameter(" << step.index << ")";
        }
    }
}

TEST_F (ChangeMarkers, StaySeveralOnceSeveral)
{
    // There is no reset first, so the markers start at the 5 left by construction and no index may
    // replace it.
    for (int index : { 0, 1, 2, 3, 4, 7, -3 })
    {
        plugin->setParameter (index, 1.0f);
        EXPECT_EQ (markers(), (Markers { 5, 5 }));
    }
}

TEST_F (ChangeMarkers, TheEditorsMarkerIsNeverClearedWhileTheEnginesIsPending)
{
    resetBoth();
    plugin->setParameter (3, 0.5f);

    // Refused, since the engine's 3 is still pending. Once the engine's marker is cleared, the
    // same call takes effect.
    plugin->clearEditorChangeIndex();
    EXPECT_EQ (markers(), (Markers { 3, 3 }));

    plugin->clearEngineChangeIndex();
    EXPECT_EQ (markers(), (Markers { -1, 3 }));

    plugin->clearEditorChangeIndex();
    EXPECT_EQ (markers(), (Markers { -1, -1 }));
}

TEST_F (ChangeMarkers, ClearingTheEnginesMarkerIsUnconditional)
{
    plugin->setParameter (9, 0.0f);
    plugin->clearEngineChangeIndex();
    EXPECT_EQ (plugin->getEngineChangeIndex(), -1);
}

TEST_F (ChangeMarkers, TakeReadsAndResetsInOneStepAndLeavesNegativeMarkersAlone)
{
    EXPECT_EQ (plugin->takeEngineChangeIndex(), 5);
    EXPECT_EQ (plugin->getEngineChangeIndex(), -1);
    EXPECT_EQ (plugin->takeEngineChangeIndex(), -1);

    // The engine's marker is already -1, so this clear goes through and both are at -1 when -2
    // arrives. Taking -2 returns it but leaves it in place, unlike the 5 above.
    plugin->clearEditorChangeIndex();
    plugin->setParameter (-2, 0.0f);
    EXPECT_EQ (plugin->takeEngineChangeIndex(), -2);
    EXPECT_EQ (plugin->getEngineChangeIndex(), -2);
}

// A host thread changes one parameter many times while the message thread runs what the
// two timers do (the engine takes its marker and then acts on the fields; the editor reads
// the fields while its marker is set and then clears it). Each change stores a new value,
// so whichever consumer ends idle must have acted on the very last one: a change landing
// between a consumer's read and its reset must never be swallowed.
TEST_F (ChangeMarkers, NoChangeFromAHostThreadIsLostBetweenReadAndReset)
{
    constexpr int rounds = 200000;

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        resetBoth();
        // Puts the field back to its lowest value. Otherwise a later attempt would start with the
        // last value of the one before, and a lost change could go unnoticed. The second reset
        // removes the markers this call sets.
        plugin->setParameter (2, 0.0f);
        resetBoth();

        std::atomic<bool> hostDone { false };

        std::thread host ([&]
        {
            // The step k / 3 ends up in noiseShaping as k, so the last change leaves exactly
            // 200000 there.
            for (int k = 1; k <= rounds; ++k)
                plugin->setParameter (2, static_cast<float> (k) / 3.0f);
            hostDone = true;
        });

        int32_t engineActedOn = 0;
        int32_t editorShowed = 0;

        auto timerTicks = [&]
        {
            // The marker is taken before the field is read. A change landing in between is read
            // now and also sets the marker again; in the opposite order the take would wipe out a
            // change that was never read.
            if (plugin->takeEngineChangeIndex() >= 0)
                engineActedOn = plugin->noiseShaping.load();

            if (plugin->getEditorChangeIndex() >= 0)
            {
                editorShowed = plugin->noiseShaping.load();
                // The editor reads first and clears afterwards. A change landing between the two
                // sets the engine's marker as well, so this clear is refused and the next tick
                // shows the new value.
                plugin->clearEditorChangeIndex();
            }
        };

        while (! hostDone.load())
            timerTicks();

        host.join();
        ASSERT_EQ (plugin->noiseShaping.load(), rounds);

        // An idle marker promises that the last value was acted on. One still set means the change
        // is waiting for a later tick, which is no loss.
        if (plugin->getEngineChangeIndex() == -1)
        {
            EXPECT_EQ (engineActedOn, rounds) << "the engine went idle without acting on the last change";
        }

        if (plugin->getEditorChangeIndex() == -1)
        {
            EXPECT_EQ (editorShowed, rounds) << "the editor went idle without showing the last change";
        }

        // Two more rounds of ticks settle everything, having seen the last value.
        timerTicks();
        // With the host thread joined no new change can arrive, so a further tick must leave the
        // markers and both values as they are.
        timerTicks();
        EXPECT_EQ (markers(), (Markers { -1, -1 }));
        EXPECT_EQ (engineActedOn, rounds);
        EXPECT_EQ (editorShowed, rounds);
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
