#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>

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
            const int lengths[] = { 1, 2, 3, 4, 7, 8, 16, 31, 32, 64, 100, 128, 255, 256 };
            long drawn = 0;

            for (int round = 0; drawn < 40 * BulkMersenneTwister::stateWords; ++round)
            {
                const int count = lengths[round % 14];
                const uint32_t* words = bulk.take (count);

                for (int i = 0; i < count; ++i)
                    ASSERT_EQ (words[i], reference()) << "seed " << seed << ", word " << drawn + i;

                drawn += count;
            }
        }
    }

    TEST_P (BulkMersenneTwisterTest, SwitchingPathsMidwayKeepsTheSequence)
    {
        BulkMersenneTwister bulk (42u, EngineTest::pathNamed (GetParam()).refill);
        boost::random::mt19937 reference (42u);

        for (int round = 0; round < 12; ++round)
        {
            bulk.setRefillFunction (EngineTest::availablePaths()[static_cast<size_t> (round) % EngineTest::availablePaths().size()]->refill);
            const uint32_t* words = bulk.take (200);

            for (int i = 0; i < 200; ++i)
                ASSERT_EQ (words[i], reference());
        }
    }

    INSTANTIATE_TEST_SUITE_P (Paths, BulkMersenneTwisterTest, ::testing::ValuesIn (EngineTest::availablePathNames()),
                              [] (const auto& paramInfo) { return paramInfo.param; });
}
