// Inputs outside the working range: NaN, infinities, the largest floats, 256 and beyond. The
// engine limits finite samples to the largest magnitude its 32-bit quantiser carries
// (DitherGrid::inputLimit) and lets NaN and infinities leave as 0.0 with no error, so no
// output wraps around or changes sign, nothing non-finite leaves, and the error memory stays
// within one and a half steps.

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

#include "processor/DitherEngine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/ReferenceEngine.h"

using namespace EngineTest;

namespace
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    // The values sit at different edges of the arithmetic. Scaled by 2^23, 256.0 becomes 2^31, one
    // more than int32_t holds, while -256.0 still fits; 1.0e10 is too large for 32 bits but fits
    // 64; 2^40 becomes 2^63, the first value too large for int64_t. The nextafter pair lies one
    // float outside the limit and the pair after it exactly on it.
    const float awkward[] = { nan, -nan, infinity, -infinity, FLT_MAX, -FLT_MAX, 256.0f, -256.0f, 300.0f, -300.0f,
                              1.0e10f, -1.0e10f, 1099511627776.0f /* 2^40 */, -1099511627776.0f, 1.0e30f,
                              std::nextafter (DitherGrid::inputLimit, 1000.0f), -std::nextafter (DitherGrid::inputLimit, 1000.0f),
                              DitherGrid::inputLimit, -DitherGrid::inputLimit, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN, -0.0f };

    // Both channels are replaced at the same indices but with separate draws, so a NaN can meet a
    // large finite value. Samples 40 to 79 and 160 to 199, for instance, are replaced throughout,
    // and elsewhere about one in seven. The seed fixes both the signal and the choices, so a
    // failing index can be reproduced.
    StereoSignal mixedWithAwkwardValues (int numSamples, uint32_t seed)
    {
        StereoSignal s = variedSignal (numSamples, seed);
        boost::random::mt19937 pick (seed);

        for (int i = 0; i < numSamples; ++i)
        {
            // Stretches of awkward values, single ones, and ordinary audio in between.
            if ((i / 40) % 3 == 1 || pick() % 7 == 0)
            {
                s.left[static_cast<size_t> (i)] = awkward[pick() % std::size (awkward)];
                s.right[static_cast<size_t> (i)] = awkward[pick() % std::size (awkward)];
            }
        }

        return s;
    }

    // Bound in units of 2^-23 on the error the quantiser leaves behind, for bit depth steps 1 (256
    // units), 2 (16 units) and otherwise one unit, where masking removes nothing.
    int32_t largestErrorMagnitude (int32_t bitDepth, int32_t ditherType)
    {
        const int32_t step = bitDepth == 1 ? 256 : (bitDepth == 2 ? 16 : 1);

        if (step == 1)
            return 0;

        // The error is dither plus rounding offset minus the remainder that masking cuts off. With
        // a step of 256 the dither lies within -255 to 255 and the offset is 128, so the extremes
        // are 255 + 128 - 0 = 383 and -255 + 128 - 255 = -382. Without dither only the remainder
        // is left, from -255 to 0.
        return ditherType > 0 ? step + step / 2 - 1 : step - 1;   // 383 / 23 with dither, else 255 / 15
    }

    class OutOfRangeInput : public ::testing::TestWithParam<std::string> {};

    TEST_P (OutOfRangeInput, NeverWrapsFlipsSignOrLeavesNonFiniteValues)
    {
        const StereoSignal input = mixedWithAwkwardValues (3000, 4u);

        for (const int32_t ditherType : { 0, 1, 2 })
            for (const int32_t curve : { 0, 1, 2, 3 })
                for (const int32_t bitDepth : { 0, 1, 2 })
                {
                    SCOPED_TRACE (::testing::Message() << "dither " << ditherType << ", curve " << curve << ", bit depth " << bitDepth);
                    // A new engine for each combination keeps error and history of one setting
                    // from reaching the next, whose bound may be smaller.
                    DitherEngine engine (5u, pathNamed (GetParam()));
                    StereoSignal output = input;
                    const FixedControls controls { ditherType, curve, bitDepth, false };
                    const int32_t bound = largestErrorMagnitude (bitDepth, ditherType);

                    for (int start = 0; start < input.size();)
                    {
                        // Block lengths vary between 1 and 70 samples: start 0 gives 1, start 15
                        // gives 1 + 2 = 3. The minimum keeps the last block inside the signal.
                        const int length = std::min (1 + (start / 7) % 70, input.size() - start);
                        engine.process (output.left.data() + start, output.right.data() + start, length, false, controls);
                        start += length;

                        for (int ch = 0; ch < 2; ++ch)
                        {
                            ASSERT_LE (std::abs (engine.getError (ch)), bound) << "error memory after sample " << start - 1;

                            // The history holds earlier errors, so the same bound applies to it.
                            // Nine entries serve the longest curves.
                            for (int k = 0; k < 9; ++k)
                                ASSERT_LE (std::fabs (engine.getHistory (ch, k)), bound);
                        }
                    }

                    for (int i = 0; i < input.size(); ++i)
                        for (int ch = 0; ch < 2; ++ch)
                        {
                            const float in = (ch == 0 ? input.left : input.right)[static_cast<size_t> (i)];
                            const float out = (ch == 0 ? output.left : output.right)[static_cast<size_t> (i)];

                            ASSERT_TRUE (std::isfinite (out)) << "sample " << i << " from " << in;

                            // Comparing bits also rejects -0.0, which a comparison of floats would
                            // accept.
                            if (! std::isfinite (in))
                                ASSERT_EQ (bitsOf (out), 0u) << "sample " << i << ": a non-finite input leaves as 0.0";
                            else if (std::fabs (in) >= 1.0f)
                            {
                                // Dither and shaping can carry a sample near zero across it, so
                                // the sign is compared only from 1.0 upwards.
                                ASSERT_EQ (std::signbit (out), std::signbit (in)) << "sample " << i << " from " << in;
                                ASSERT_LE (std::fabs (out), 256.0f) << "sample " << i << " from " << in;
                                // The tolerance leaves room for shaping. The coefficient
                                // magnitudes of curve 2 add up to about 37.9, so errors of at most
                                // 383 units shift a sample by up to 14522, and its own error adds
                                // 383: about 14905 / 2^23 = 0.0018.
                                ASSERT_NEAR (out, std::fmax (-DitherGrid::inputLimit, std::fmin (in, DitherGrid::inputLimit)), 0.01)
                                    << "sample " << i;
                            }
                        }
                }
    }

    // The path name becomes the test name's suffix, so it may hold only letters, digits and
    // underscores, as GoogleTest demands.
    INSTANTIATE_TEST_SUITE_P (Paths, OutOfRangeInput, ::testing::ValuesIn (availablePathNames()),
                              [] (const auto& paramInfo) { return paramInfo.param; });

    TEST (OutOfRangeInputByHand, LargeSamplesAreLimitedWhereTheUnguardedArithmeticWrapsAround)
    {
        struct Case { float input, expected; };
        const Case cases[] = {
            { 300.0f, DitherGrid::inputLimit },
            { -300.0f, -DitherGrid::inputLimit },
            { FLT_MAX, DitherGrid::inputLimit },
            { std::nextafter (DitherGrid::inputLimit, 1000.0f), DitherGrid::inputLimit },
            { DitherGrid::inputLimit, DitherGrid::inputLimit },
            { nan, 0.0f },
            { -infinity, 0.0f },
        };

        for (const auto& c : cases)
        {
            DitherEngine engine (1u, VectorPath::best());
            float left = c.input, right = c.input;
            // No dither and no shaping, so the result depends on the limit and the 256-unit step
            // alone. For inputLimit to come out unchanged with an error of 0, it has to be a
            // multiple of that step.
            engine.process (&left, &right, 1, false, FixedControls { 0, 0, 1, false });
            EXPECT_EQ (bitsOf (left), bitsOf (c.expected)) << c.input << " gave " << left;
            EXPECT_EQ (bitsOf (right), bitsOf (c.expected)) << c.input << " gave " << right;
            EXPECT_EQ (engine.getError (0), 0);
        }

        // What the 32-bit arithmetic alone makes of 300.0: a full-scale jump of the other sign.
        ReferenceEngine unguarded (1u);
        float left = 300.0f, right = 300.0f;
        unguarded.process (&left, &right, 1, false, FixedControls { 0, 0, 1, false });
        // 300 * 2^23 = 2516582400 exceeds the int32_t maximum and wraps by 2^32, which is 512.0
        // after scaling back: 300 - 512 = -212.
        EXPECT_EQ (left, -212.0f);
    }

    TEST (OutOfRangeInputByHand, ANonFiniteSampleFeedsNoErrorAndLeavesTheOtherChannelAlone)
    {
        const StereoSignal input = variedSignal (500, 6u);
        const FixedControls controls { 1, 2, 1, false };

        for (const float special : { nan, infinity, -infinity })
        {
            StereoSignal output = input;
            output.left[200] = special;
            DitherEngine engine (3u, VectorPath::best());
            // The block ends on the special sample, so getError shows what that sample left behind
            // before another one overwrites it.
            engine.process (output.left.data(), output.right.data(), 201, false, controls);
            EXPECT_EQ (engine.getError (0), 0);
            engine.process (output.left.data() + 201, output.right.data() + 201, 299, false, controls);

            // The reference with that sample taken as 0.0, its output and error then dropped:
            // the draws and the filter go on exactly as for an ordinary sample.
            StereoSignal expected = input;
            expected.left[200] = 0.0f;
            // The seed must match the engine's, since the outputs are compared bit for bit and
            // depend on the same draws.
            ReferenceEngine reference (3u);
            reference.process (expected.left.data(), expected.right.data(), 201, false, controls);
            expected.left[200] = 0.0f;
            // This has to happen between the two calls: the next sample copies the error into the
            // history first, and from there it would affect later outputs.
            reference.error[0] = 0;
            reference.process (expected.left.data() + 201, expected.right.data() + 201, 299, false, controls);

            EXPECT_TRUE (sameBits (output, expected)) << special;
        }
    }
}
