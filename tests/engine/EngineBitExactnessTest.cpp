// The engine against the scalar reference, bit for bit: every dither type, curve and bit depth
// (including steps outside the tables), varied signals, blocks of every awkward length, and
// parameters that change between blocks and from one sample to the next.

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "processor/DitherEngine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ReferenceEngine.h"

using namespace EngineTest;

namespace
{
    constexpr uint32_t seed = 20240611u;

    // Block lengths around the group sizes and the stretch length of the engine's kernels, and
    // past the groups in which shaped stretches draw their words (256 and 512 samples).
    constexpr int blockLengths[] = { 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 256, 257,
                                     511, 512, 513, 1100 };

    class EngineBitExactness : public ::testing::TestWithParam<std::string>
    {
    protected:
        DitherEngine engine { seed, pathNamed (GetParam()) };
        ReferenceEngine reference { seed };

        // Runs one block through both and compares the samples and the state afterwards.
        template <class Controls>
        ::testing::AssertionResult runBlock (const StereoSignal& input, int start, int length, bool bypassedCall,
                                             const Controls& engineControls, const Controls& referenceControls)
        {
            StereoSignal actual { { input.left.begin() + start, input.left.begin() + start + length },
                                  { input.right.begin() + start, input.right.begin() + start + length } };
            StereoSignal expected = actual;

            engine.process (actual.left.data(), actual.right.data(), length, bypassedCall, engineControls);
            reference.process (expected.left.data(), expected.right.data(), length, bypassedCall, referenceControls);

            if (auto same = sameBits (actual, expected); ! same)
                return same;

            return sameState (engine, reference);
        }
    };

    TEST_P (EngineBitExactness, EveryDitherTypeCurveAndBitDepth)
    {
        const StereoSignal input = variedSignal (2600, 7u);

        for (const int32_t ditherType : { -1, 0, 1, 2, 3 })
            for (const int32_t curve : { -1, 0, 1, 2, 3, 4 })
                for (const int32_t bitDepth : { -1, 0, 1, 2, 3 })
                {
                    SCOPED_TRACE (::testing::Message() << "dither " << ditherType << ", curve " << curve << ", bit depth " << bitDepth);
                    const FixedControls controls { ditherType, curve, bitDepth, false };

                    for (int start = 0, block = 0; start < input.size(); ++block)
                    {
                        const int length = std::min (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], input.size() - start);
                        ASSERT_TRUE (runBlock (input, start, length, false, controls, controls)) << "block at " << start;
                        start += length;
                    }
                }
    }

    TEST_P (EngineBitExactness, ParameterChangesBetweenBlocks)
    {
        const StereoSignal input = variedSignal (60000, 11u);
        boost::random::mt19937 choose (3u);

        for (int start = 0, block = 0; start < input.size(); ++block)
        {
            const int length = std::min (1 + static_cast<int> (choose() % 700), input.size() - start);
            const FixedControls controls { static_cast<int32_t> (choose() % 3), static_cast<int32_t> (choose() % 4),
                                           static_cast<int32_t> (choose() % 3), choose() % 16 == 0 };
            const bool bypassedCall = choose() % 16 == 0;

            // An occasional clear between blocks, as the timer's request lands there.
            if (choose() % 8 == 0)
            {
                engine.clearState();
                reference.clearState();
            }

            ASSERT_TRUE (runBlock (input, start, length, bypassedCall, controls, controls)) << "block " << block;
            start += length;
        }
    }

    // Dither type and curve change from one sample to the next, bypass comes on mid-block, and
    // the dither type at the start of the block (which sets the rounding offset) differs from
    // the one the samples see.
    TEST_P (EngineBitExactness, ParameterChangesWithinBlocks)
    {
        const StereoSignal input = variedSignal (80000, 13u);
        boost::random::mt19937 choose (5u);

        for (int start = 0, block = 0; start < input.size(); ++block)
        {
            const int length = std::min (1 + static_cast<int> (choose() % 900), input.size() - start);

            ScriptedControls controls;
            controls.bitDepthStep = static_cast<int32_t> (choose() % 4);
            controls.blockStartDitherType = static_cast<int32_t> (choose() % 3);

            const int bypassFrom = choose() % 4 == 0 ? static_cast<int> (choose() % static_cast<uint32_t> (length)) : length;
            SampleControls now { false, 1, 2 };

            for (int i = 0; i < length; ++i)
            {
                // Runs of one setting with lengths from 1 to well past a stretch.
                if (choose() % (choose() % 2 == 0 ? 3u : 90u) == 0)
                    now = { false, static_cast<int32_t> (choose() % 4) - (choose() % 9 == 0 ? 2 : 0),
                            static_cast<int32_t> (choose() % 5) };

                controls.samples.push_back ({ i >= bypassFrom, now.ditherType, now.noiseShaping });
            }

            const ScriptedControls referenceControls = controls;
            ASSERT_TRUE (runBlock (input, start, length, false, controls, referenceControls)) << "block " << block;
            start += length;
        }
    }

    TEST_P (EngineBitExactness, ReadsEachSampleParametersOnceInOrderUntilBypass)
    {
        StereoSignal signal = variedSignal (300, 1u);

        for (const int bypassAt : { 0, 1, 77, 299, 300 })
        {
            ScriptedControls controls;
            controls.bitDepthStep = 1;

            for (int i = 0; i < 300; ++i)
                controls.samples.push_back ({ i >= bypassAt, (i / 50) % 3, (i / 70) % 4 });

            engine.process (signal.left.data(), signal.right.data(), 300, false, controls);

            std::vector<int> expected;
            for (int i = 0; i <= std::min (bypassAt, 299); ++i)
                expected.push_back (i);

            EXPECT_EQ (controls.reads, expected) << "bypass at " << bypassAt;
        }
    }

    INSTANTIATE_TEST_SUITE_P (Paths, EngineBitExactness, ::testing::ValuesIn (availablePathNames()),
                              [] (const auto& paramInfo) { return paramInfo.param; });

    //==============================================================================
    // A few outputs worked out by hand, so that the reference itself is held to account.
    struct HandWorkedCase
    {
        int32_t ditherType, curve, bitDepth;
        float input, expected;
    };

    TEST (EngineByHand, RoundsDownOntoTheGridWithoutDither)
    {
        const HandWorkedCase cases[] = {
            { 0, 0, 1, 0.00001f, 0.0f },
            { 0, 0, 1, -0.00001f, -3.0517578125e-05f },
            { 0, 0, 1, 1.0f, 1.0f },
            { 0, 0, 1, -1.0f, -1.0f },
            { 0, 0, 2, 0.00001f, 9.5367431640625e-06f },   // 5 steps of 2^-19
            { 0, 0, 0, 0.75f, 0.75f },                     // already on the 2^-23 grid
            { 0, 0, 0, 0.3f, 0.2999999523162842f },        // truncated toward zero onto it
            { 1, 0, 0, 3.0e-8f, 0.0f },                    // bit depth Off truncates toward zero
            { 1, 0, 0, -3.0e-8f, 0.0f },
        };

        for (const auto& c : cases)
        {
            DitherEngine engine (1u, VectorPath::sse2());
            float left = c.input, right = c.input;
            engine.process (&left, &right, 1, false, FixedControls { c.ditherType, c.curve, c.bitDepth, false });
            EXPECT_EQ (bitsOf (left), bitsOf (c.expected)) << c.input << " gave " << left;
            EXPECT_EQ (bitsOf (right), bitsOf (c.expected)) << c.input << " gave " << right;
        }
    }

    TEST (EngineByHand, TpdfStaysWithinOneAndAHalfStepsOnTheGrid)
    {
        DitherEngine engine (9u, VectorPath::best());
        StereoSignal signal = variedSignal (20000, 3u);
        const StereoSignal input = signal;
        engine.process (signal.left.data(), signal.right.data(), signal.size(), false, FixedControls { 1, 0, 1, false });

        bool aboveFullScale = false;

        for (int i = 0; i < signal.size(); ++i)
        {
            const double out = signal.left[static_cast<size_t> (i)];
            const double steps = out * 32768.0;
            ASSERT_EQ (steps, std::floor (steps)) << "sample " << i;
            ASSERT_LT (std::fabs (out - input.left[static_cast<size_t> (i)]), 1.5 / 32768.0) << "sample " << i;
            aboveFullScale |= out > 1.0;
        }

        EXPECT_TRUE (aboveFullScale) << "full-scale input can leave above 1.0: there is no clipping";
    }
}
