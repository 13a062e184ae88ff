// Algo as the processor drives it: blocks in a juce::AudioSampleBuffer with the parameters in
// the processor's fields, the 50 ms timer and its table, the clear, bypass, empty blocks and
// buffers without a channel pair, and the seeding.

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>

#include <algorithm>
#include <ctime>

#include "processor/Algo.h"
#include "processor/JucePlugin.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ReferenceEngine.h"

using namespace EngineTest;

// Pairs with the end macro at the bottom of the file, which restores the warning state saved here.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Goes to both Algo and the reference; they can only be compared bit for bit while they draw
    // the same random sequence.
    constexpr uint32_t seed = 777u;

    // Keeps an Algo and a reference in step from one seed. runBlock advances both; a test that
    // calls algo.process directly leaves the reference behind, so a later comparison holds only if
    // that call changed no state.
    class AlgoTest : public ::testing::Test
    {
    protected:
        AlgoTest()
        {
            // Runs after the members exist. Taking the index empties the marker to -1, which the
            // "none" row of the timer table needs as its starting point.
            plugin.takeEngineChangeIndex();   // construction leaves "several"
        }

        // Writes the fields directly instead of going through setParameter, so no change is marked
        // for the timer and no clear can follow from it.
        void setParameters (int32_t ditherType, int32_t curve, int32_t bitDepth, bool bypass = false)
        {
            plugin.ditherType = ditherType;
            plugin.noiseShaping = curve;
            plugin.bitDepth = bitDepth;
            plugin.bypass = bypass;
        }

        // Reads the same fields that Algo uses, so the reference follows whatever setParameters
        // stored last. Nothing may write them while a block runs.
        FixedControls controlsNow() const
        {
            return { plugin.ditherType.load(), plugin.noiseShaping.load(), plugin.bitDepth.load(), plugin.bypass.load() };
        }

        // One block through Algo::process and the reference, compared bit for bit.
        ::testing::AssertionResult runBlock (const StereoSignal& input, int start, int length, bool bypassedCall = false)
        {
            juce::AudioSampleBuffer buffer (2, length);
            buffer.copyFrom (0, 0, input.left.data() + start, length);
            buffer.copyFrom (1, 0, input.right.data() + start, length);

            // Both engines work in place, so the reference needs its own copy of the input.
            std::vector<float> left (input.left.begin() + start, input.left.begin() + start + length);
            std::vector<float> right (input.right.begin() + start, input.right.begin() + start + length);

            // Bypass can come from this argument or from the plugin's field; the reference is
            // given both as well.
            algo.process (buffer, midi, bypassedCall);
            reference.process (left.data(), right.data(), length, bypassedCall, controlsNow());

            if (auto same = sameBits (buffer.getReadPointer (0), left.data(), length, "left"); ! same)
                return same;
            if (auto same = sameBits (buffer.getReadPointer (1), right.data(), length, "right"); ! same)
                return same;

            // Equal samples are not enough: a difference in the error memory or last draws might
            // show only in a later block, so it is reported at the block that caused it.
            return sameState (algo.getEngine(), reference);
        }

        // Gives the error memory something to lose.
        void fillErrorMemory()
        {
            // Curve 2 writes as far back as entry 8, the last of the nine history entries per
            // channel, which the check below confirms.
            setParameters (1, 2, 1);
            ASSERT_TRUE (runBlock (signal, 0, 300));
            // A failing ASSERT leaves only this helper, not the test that called it, and needs a
            // void return type.
            ASSERT_NE (algo.getEngine().getHistory (0, 8), 0.0);
        }

        // Must be declared before algo, which is built with its address: members are constructed
        // in this order and destroyed in reverse.
        JucePlugin plugin;
        Algo algo { &plugin, seed };
        ReferenceEngine reference { seed };
        juce::MidiBuffer midi;
        // Offsets plus lengths used in the tests must stay within these 4000 samples, as runBlock
        // does not check them.
        const StereoSignal signal = variedSignal (4000, 21u);
    };

    TEST_F (AlgoTest, MatchesTheReferenceAsParametersChangeBetweenBlocks)
    {
        // Fixed seed, so a failing run can be repeated.
        boost::random::mt19937 choose (8u);

        for (int start = 0; start < signal.size();)
        {
            // Draws 1 to 300 samples and cuts the last block to what is left, so the loop ends
            // exactly at the end of the signal.
            const int length = std::min (1 + static_cast<int> (choose() % 300), signal.size() - start);
            setParameters (static_cast<int32_t> (choose() % 3), static_cast<int32_t> (choose() % 4),
                           static_cast<int32_t> (choose() % 3), choose() % 10 == 0);
            // The call's bypass is drawn separately from the field's, each about one time in ten,
            // so all four combinations can occur.
            ASSERT_TRUE (runBlock (signal, start, length, choose() % 10 == 0)) << "block at " << start;
            start += length;
        }
    }

    TEST_F (AlgoTest, StartsTheFiftyMillisecondTimer)
    {
        // Nothing in the fixture starts the timer, so it can only have been started by
        // constructing Algo.
        EXPECT_TRUE (algo.isTimerRunning());
        EXPECT_EQ (algo.getTimerInterval(), 50);
    }

    //==============================================================================
    struct TimerCase
    {
        // Becomes the suffix of the test's name, so it must be unique and hold only letters,
        // digits and underscores.
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*mark) (JucePlugin&);
        // -1 means that no change is waiting; the row with index -2 expects its marker to stay.
        int markerAfter;
        bool clears;
    };

    // AlgoTest already derives from ::testing::Test, so only the parameter interface is added;
    // TestWithParam would bring in a second Test base.
    class AlgoTimerTable : public AlgoTest, public ::testing::WithParamInterface<TimerCase> {};

    TEST_P (AlgoTimerTable, ActsOnTheEngineMarker)
    {
        const auto& c = GetParam();
        fillErrorMemory();

        c.mark (plugin);
        // Called by hand, so the outcome does not depend on when the real timer fires.
        algo.timerCallback();

        EXPECT_EQ (plugin.getEngineChangeIndex(), c.markerAfter);
        EXPECT_EQ (algo.isClearPending(), c.clears);

        // The clear waits for the next block: nothing is touched in between.
        ASSERT_TRUE (sameState (algo.getEngine(), reference));

        // The reference clears at once and has no pending request. This must come after the
        // comparison above and before the empty block, where Algo carries out its own clear.
        if (c.clears)
            reference.clearState();

        // An empty block takes the request; the blocks after it continue the same random
        // sequence from the same last draws.
        ASSERT_TRUE (runBlock (signal, 300, 0));
        EXPECT_FALSE (algo.isClearPending());
        // Dither type 2 uses the previous draws, so a clear that also wiped them would show in
        // this block.
        setParameters (2, 1, 1);
        ASSERT_TRUE (runBlock (signal, 300, 500));
        setParameters (1, 3, 2);
        ASSERT_TRUE (runBlock (signal, 800, 500));
    }

    // Indices 1 to 3 and anything above them that means "several" ask for a clear; bypass (0), A/B
    // (4) and negative indices do not. Two changes before one tick still give a single marker and
    // one clear.
    INSTANTIATE_TEST_SUITE_P (Markers, AlgoTimerTable, ::testing::Values (
        TimerCase { "none", [] (JucePlugin&) {}, -1, false },
        TimerCase { "negative_index", [] (JucePlugin& p) { p.setParameter (-2, 0.0f); }, -2, false },
        TimerCase { "bypass", [] (JucePlugin& p) { p.setParameter (0, 0.0f); }, -1, false },
        TimerCase { "dither_type", [] (JucePlugin& p) { p.setParameter (1, 0.5f); }, -1, true },
        TimerCase { "curve", [] (JucePlugin& p) { p.setParameter (2, 2.0f / 3.0f); }, -1, true },
        TimerCase { "bit_depth", [] (JucePlugin& p) { p.setParameter (3, 0.5f); }, -1, true },
        TimerCase { "ab", [] (JucePlugin& p) { p.setParameter (4, 0.0f); }, -1, false },
        TimerCase { "several", [] (JucePlugin& p) { p.setParameter (1, 0.5f); p.setParameter (2, 2.0f / 3.0f); }, -1, true },
        TimerCase { "index_above_several", [] (JucePlugin& p) { p.setParameter (9, 0.0f); }, -1, true }),
        [] (const auto& paramInfo) { return std::string (paramInfo.param.what); });

    TEST_F (AlgoTest, ChangeAfterTheTimersReadIsKeptForItsNextTick)
    {
        // Index 0 asks for no clear, so the one pending at the end can only come from the later
        // change of index 3.
        plugin.setParameter (0, 0.0f);
        algo.timerCallback();
        plugin.setParameter (3, 0.5f);   // lands after the tick
        EXPECT_EQ (plugin.getEngineChangeIndex(), 3);
        algo.timerCallback();
        EXPECT_EQ (plugin.getEngineChangeIndex(), -1);
        EXPECT_TRUE (algo.isClearPending());
    }

    //==============================================================================
    TEST_F (AlgoTest, ClearStateEmptiesTheErrorMemoryAtOnceAndKeepsTheRandomSequence)
    {
        fillErrorMemory();
        setParameters (1, 1, 1);
        ASSERT_TRUE (runBlock (signal, 300, 200));   // curve 1 leaves entries 5 to 8 as they were
        // Entry 6 is left over from curve 2 in fillErrorMemory, so the clear is tested on memory
        // that the current curve does not overwrite.
        ASSERT_NE (algo.getEngine().getHistory (1, 6), 0.0);

        algo.clearState();
        reference.clearState();

        ASSERT_TRUE (sameState (algo.getEngine(), reference));
        // The OR passes when either channel's last draw is non-zero; a clear that zeroed both
        // would fail.
        EXPECT_NE (algo.getEngine().getPrevRandom (0) | algo.getEngine().getPrevRandom (1), 0u);

        // HP TPDF right after the clear subtracts the draws made before it.
        setParameters (2, 2, 1);
        ASSERT_TRUE (runBlock (signal, 500, 400));
    }

    TEST_F (AlgoTest, ReleaseResourcesKeepsEverything)
    {
        fillErrorMemory();
        algo.releaseResources();
        ASSERT_TRUE (sameState (algo.getEngine(), reference));
        ASSERT_TRUE (runBlock (signal, 300, 400));
    }

    TEST_F (AlgoTest, BypassLeavesTheBlockAndTheStateUntouched)
    {
        fillErrorMemory();

        // Tries each bypass route alone: first the field with the argument false, then the
        // argument with the field false.
        for (const bool viaField : { true, false })
        {
            setParameters (1, 2, 1, viaField);
            juce::AudioSampleBuffer buffer (2, 256);
            buffer.copyFrom (0, 0, signal.left.data() + 300, 256);
            buffer.copyFrom (1, 0, signal.right.data() + 300, 256);

            algo.process (buffer, midi, ! viaField);

            EXPECT_TRUE (sameBits (buffer.getReadPointer (0), signal.left.data() + 300, 256, "left"));
            EXPECT_TRUE (sameBits (buffer.getReadPointer (1), signal.right.data() + 300, 256, "right"));
            // The reference was not run for these blocks, so it still holds the state from before
            // them.
            EXPECT_TRUE (sameState (algo.getEngine(), reference));
        }

        // The generator has not moved either.
        setParameters (1, 2, 1);
        // A bypassed block that drew random words would put Algo ahead of the reference and make
        // this dithered block differ.
        ASSERT_TRUE (runBlock (signal, 600, 300));
    }

    TEST_F (AlgoTest, EmptyBlocksAndBuffersWithoutAChannelPairChangeNothing)
    {
        fillErrorMemory();

        for (const int channels : { 0, 1, 2 })
        {
            // Gives 0 and 1 channels with 64 samples, then 2 channels with none, so each reason to
            // skip is met separately.
            juce::AudioSampleBuffer buffer (channels, channels == 2 ? 0 : 64);

            for (int ch = 0; ch < channels; ++ch)
                buffer.copyFrom (ch, 0, signal.left.data(), buffer.getNumSamples());

            algo.process (buffer, midi, false);

            for (int ch = 0; ch < channels; ++ch)
                EXPECT_TRUE (sameBits (buffer.getReadPointer (ch), signal.left.data(), buffer.getNumSamples(), "channel"));

            EXPECT_TRUE (sameState (algo.getEngine(), reference)) << channels << " channels";
        }

        ASSERT_TRUE (runBlock (signal, 300, 300));
    }

    TEST_F (AlgoTest, LeavesChannelsBeyondTheFirstTwoAlone)
    {
        setParameters (1, 2, 1);
        juce::AudioSampleBuffer buffer (3, 100);
        // Only the third channel is filled, because it is the only one checked.
        buffer.copyFrom (2, 0, signal.left.data(), 100);
        algo.process (buffer, midi, false);
        EXPECT_TRUE (sameBits (buffer.getReadPointer (2), signal.left.data(), 100, "third channel"));
    }

    //==============================================================================
    TEST (AlgoSeeding, SeedsFromTheCalendarClockInWholeSeconds)
    {
        JucePlugin plugin;
        // Dither makes the output depend on the seed. Curve and bypass keep the plugin's starting
        // values, which have to agree with the 0 and false handed to the reference below.
        plugin.ditherType = 1;
        plugin.bitDepth = 1;

        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const auto before = static_cast<uint32_t> (std::time (nullptr));
            Algo first (&plugin);
            Algo second (&plugin);
            const auto after = static_cast<uint32_t> (std::time (nullptr));

            // Equal readings on both sides mean that both constructors saw the same second, so the
            // seed is known.
            if (before != after)
                continue;   // the clock ticked over between the two: try again

            EXPECT_EQ (Algo::seedFromClock(), before);

            const StereoSignal input = variedSignal (2000, 2u);
            juce::AudioSampleBuffer a (2, 2000), b (2, 2000);

            for (auto* buffer : { &a, &b })
            {
                buffer->copyFrom (0, 0, input.left.data(), 2000);
                buffer->copyFrom (1, 0, input.right.data(), 2000);
            }

            juce::MidiBuffer midi;
            first.process (a, midi, false);
            second.process (b, midi, false);

            // Same second, same seed: the same sequence, the reference's for that seed.
            ReferenceEngine reference (before);
            StereoSignal expected = input;
            reference.process (expected.left.data(), expected.right.data(), 2000, false, FixedControls { 1, 0, 1, false });

            EXPECT_TRUE (sameBits (a.getReadPointer (0), expected.left.data(), 2000, "first engine"));
            EXPECT_TRUE (sameBits (b.getReadPointer (0), expected.left.data(), 2000, "second engine"));
            return;
        }

        // Reached only when all three attempts straddled a change of second; a completed attempt
        // returns above.
        FAIL() << "the clock kept ticking over";
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
