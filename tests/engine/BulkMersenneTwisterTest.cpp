/*
 * Compares the bulk generator's words with Boost's mt19937, one by one, for each refill path
 * available on the machine. The test parameter is a path's name, which pathNamed turns into the
 * path whose refill function is used. Words are consumed with take, or inspected with peek and
 * then consumed with skip. Both generators keep a running position, so a word lost or repeated at
 * a refill throws off the comparisons after it.
 */
#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>

#include <iterator>

#include "processor/BulkMersenneTwister.h"
#include "tests/engine/EngineTestSupport.h"

namespace
{
    class BulkMersenneTwisterTest : public ::testing::TestWithParam<std::string> {};

    // Runs of every length the engine takes (and odd ones), so that runs straddle the refills
    // at every phase.
    TEST_P (BulkMersenneTwisterTest, YieldsBoostsSequenceInRunsOfAnyLength)
    {
        const auto& path = EngineTest::pathNamed (GetParam());

        for (const uint32_t seed : { 0u, 1u, 5489u, 1700000000u, 0xffffffffu })
        {
            BulkMersenneTwister bulk (seed, path.refill);
            boost::random::mt19937 reference (seed);
            const int lengths[] = { 1, 2, 3, 4, 7, 8, 16, 31, 32, 64, 100, 128, 255, 256, 623, 624, 625, 1023, 1024 };
            constexpr int numLengths = static_cast<int> (std::size (lengths));
            long drawn = 0;

            for (int round = 0; drawn < 40 * BulkMersenneTwister::stateWords; ++round)
            {
                // One pass through the list takes 4826 words, which is 458 more than seven states
                // of 624, so the next pass meets the refills at a different phase.
                const int count = lengths[round % numLengths];
                const uint32_t* words = bulk.take (count);

                for (int i = 0; i < count; ++i)
                    ASSERT_EQ (words[i], reference()) << "seed " << seed << ", word " << drawn + i;

                drawn += count;
            }
        }
    }

    // A caller that looks ahead and then uses only some of the words (a shaped stretch that
    // ends early) must leave the rest for the next draws.
    TEST_P (BulkMersenneTwisterTest, WordsLookedAtButNotTakenComeNext)
    {
        BulkMersenneTwister bulk (7u, EngineTest::pathNamed (GetParam()).refill);
        boost::random::mt19937 reference (7u);
        boost::random::mt19937 choose (3u);

        for (int round = 0; round < 300; ++round)
        {
            const int ahead = 1 + static_cast<int> (choose() % BulkMersenneTwister::maxTake);
            // The + 1 lets used run from 0 to ahead inclusive, covering both nothing taken and
            // everything taken.
            const int used = static_cast<int> (choose() % static_cast<uint32_t> (ahead + 1));
            const uint32_t* words = bulk.peek (ahead);

            for (int i = 0; i < used; ++i)
                ASSERT_EQ (words[i], reference()) << "round " << round << ", word " << i;

            // Moves on by the used words only; the reference was advanced by the same number.
            bulk.skip (used);
        }
    }

    TEST_P (BulkMersenneTwisterTest, SwitchingPathsMidwayKeepsTheSequence)
    {
        BulkMersenneTwister bulk (42u, EngineTest::pathNamed (GetParam()).refill);
        boost::random::mt19937 reference (42u);

        for (int round = 0; round < 12; ++round)
        {
            // Cycles through the paths every 200 words. Round 3 covers words 600 to 799 and so
            // crosses the end of the first 624-word state. With a single path available the same
            // function is set again.
            bulk.setRefillFunction (EngineTest::availablePaths()[static_cast<size_t> (round) % EngineTest::availablePaths().size()]->refill);
            const uint32_t* words = bulk.take (200);

            for (int i = 0; i < 200; ++i)
                ASSERT_EQ (words[i], reference());
        }
    }

    INSTANTIATE_TEST_SUITE_P (Paths, BulkMersenneTwisterTest, ::testing::ValuesIn (EngineTest::availablePathNames()),
                              [] (const auto& paramInfo) { return paramInfo.param; });
}
