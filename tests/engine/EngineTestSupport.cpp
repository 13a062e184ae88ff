/*
 * Supplies the engine tests with repeatable stereo signals, bitwise comparisons and the list of
 * vector paths to run. The signals depend only on their arguments, so an engine and its reference
 * can be fed the same input. After a block, sameBits checks the samples and sameState the memory
 * carried into the next one; both stop at the first difference and describe it. Path names serve
 * as test parameters and are turned back into paths by pathNamed.
 */
#include "tests/engine/EngineTestSupport.h"

#include <boost/random/mersenne_twister.hpp>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <sstream>

namespace EngineTest
{
    // Comparing bit patterns tells 0.0f from -0.0f, which == treats as equal, and lets identical
    // NaNs match. memcpy reads the pattern without breaking the aliasing rules.
    uint32_t bitsOf (float value)
    {
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    }

    namespace
    {
        class Segments
        {
        public:
            explicit Segments (uint32_t seed) : rng (seed) {}

            double uniform()   // [-1, 1)
            {
                // Word 0 gives -1.0, 2147483648 gives 0.0 and the largest word falls just short of
                // 1.0, though a cast to float rounds that one up to 1.0f.
                return static_cast<double> (rng()) / 2147483648.0 - 1.0;
            }

            uint32_t next() { return rng(); }

            void add (StereoSignal& s, float l, float r)
            {
                s.left.push_back (l);
                s.right.push_back (r);
            }

        private:
            boost::random::mt19937 rng;
        };
    }

    // Strings together segments of eleven kinds in a fixed order. A segment has at most 339
    // samples, so 3729 samples are enough for every kind to appear; a shorter signal may miss the
    // later ones.
    StereoSignal variedSignal (int numSamples, uint32_t seed)
    {
        Segments g (seed);
        StereoSignal s;
        // The three steps are 2^-15, 2^-19 and 2^-23, the spacings around which the segments below
        // place their values.
        const float step16 = 1.0f / 32768.0f;
        const float step20 = 1.0f / 524288.0f;
        const float unit = 1.0f / 8388608.0f;
        constexpr double twoPi = 6.283185307179586;

        int kind = 0;

        while (s.size() < numSamples)
        {
            const int length = 40 + static_cast<int> (g.next() % 300);

            // The second condition cuts the last segment short, so the result has exactly
            // numSamples samples.
            for (int i = 0; i < length && s.size() < numSamples; ++i)
            {
                // Counts from the start of the signal, not of the segment.
                const double t = static_cast<double> (s.size());

                switch (kind % 11)
                {
                    case 0: g.add (s, 0.0f, 0.0f); break;
                    case 1: g.add (s, static_cast<float> (std::sin (t * twoPi * 0.0123)),
                                      static_cast<float> (std::cos (t * twoPi * 0.0071))); break;
                    case 2: g.add (s, static_cast<float> (g.uniform()), static_cast<float> (g.uniform())); break;
                    case 3:
                    {
                        // On the 16-bit grid, and one working unit or half a step off it.
                        const float k = static_cast<float> (static_cast<int> (g.next() % 2001) - 1000);
                        // The last entry lands one unit below the next grid point. With k = 3 it
                        // gives 4 * step16 - unit, where rounding down must still choose 3.
                        const float nudge[] = { 0.0f, unit, -unit, 0.5f * step16, -0.5f * step16, step16 - unit };
                        // Both channels share k but draw their own nudge, so they can fall on
                        // different sides of a grid point.
                        g.add (s, k * step16 + nudge[g.next() % 6], k * step16 + nudge[g.next() % 6]);
                        break;
                    }
                    case 4:
                    {
                        const float k = static_cast<float> (static_cast<int> (g.next() % 2001) - 1000);
                        const float nudge[] = { 0.0f, unit, -unit, 0.5f * step20, -0.5f * step20 };
                        g.add (s, k * step20 + nudge[g.next() % 5], k * step20 + nudge[g.next() % 5]);
                        break;
                    }
                    // Negative values only, where rounding down and truncating toward zero give
                    // different results.
                    case 5: g.add (s, static_cast<float> (-std::fabs (g.uniform())), static_cast<float> (-std::fabs (g.uniform()) * 0.01)); break;
                    // Both channels stay within a third of a 16-bit step around zero, so the sign
                    // alone decides between step 0 and step -1 when rounding down without dither.
                    case 6: g.add (s, static_cast<float> (0.00001 * g.uniform()), -0.00001f); break;
                    // The left channel goes past full scale to 1.5, while the right hovers within
                    // 0.001 of -1.0.
                    case 7: g.add (s, static_cast<float> (1.5 * std::sin (t * 0.3)), static_cast<float> (-1.0 + 0.001 * g.uniform())); break;
                    case 8:
                    {
                        // Includes subnormal values and negative zero.
                        const float tiny[] = { FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1.0e-40f, -0.0f, unit, -unit };
                        g.add (s, tiny[g.next() % 8], tiny[g.next() % 8]);
                        break;
                    }
                    case 9:
                    {
                        // Loud, up to the largest magnitude the quantiser carries as it is.
                        const float edge[] = { DitherGrid::inputLimit, -DitherGrid::inputLimit, 255.0f, -128.5f, 200.0f };
                        g.add (s, static_cast<float> (255.99 * std::sin (t * 0.05)), edge[g.next() % 5]);
                        break;
                    }
                    default: g.add (s, 1.0f, -1.0f); break;
                }
            }

            ++kind;
        }

        return s;
    }

    // The right channel is a cosine at 1.37 times the left's frequency, so swapped or mixed
    // channels would show.
    StereoSignal quietSine (int numSamples, double amplitude, double cyclesPerSample)
    {
        StereoSignal s;
        constexpr double twoPi = 6.283185307179586;

        for (int i = 0; i < numSamples; ++i)
        {
            s.left.push_back (static_cast<float> (amplitude * std::sin (twoPi * cyclesPerSample * i)));
            s.right.push_back (static_cast<float> (amplitude * std::cos (twoPi * cyclesPerSample * 1.37 * i)));
        }

        return s;
    }

    ::testing::AssertionResult sameBits (const float* actual, const float* expected, int numSamples, const std::string& what)
    {
        // With numSamples 0 nothing is read and the result is success, which the empty-block tests
        // rely on.
        for (int i = 0; i < numSamples; ++i)
        {
            if (bitsOf (actual[i]) != bitsOf (expected[i]))
            {
                std::ostringstream message;
                // The default of six digits could print two neighbouring floats alike.
                message.precision (10);
                message << what << " sample " << i << ": got " << actual[i] << " (0x" << std::hex << bitsOf (actual[i])
                        << "), expected " << std::dec << expected[i] << " (0x" << std::hex << bitsOf (expected[i]) << ")";
                return ::testing::AssertionFailure() << message.str();
            }
        }

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult sameBits (const StereoSignal& actual, const StereoSignal& expected)
    {
        // Must come first, since the comparisons below use one length for both signals.
        if (actual.size() != expected.size())
            return ::testing::AssertionFailure() << "lengths differ";

        if (auto left = sameBits (actual.left.data(), expected.left.data(), actual.size(), "left"); ! left)
            return left;

        return sameBits (actual.right.data(), expected.right.data(), actual.size(), "right");
    }

    ::testing::AssertionResult sameState (const DitherEngine& engine, const ReferenceEngine& reference)
    {
        // Compares values, not bits, so 0.0 and -0.0 count as equal here, unlike in sameBits.
        for (int ch = 0; ch < 2; ++ch)
        {
            if (engine.getError (ch) != reference.error[ch])
                return ::testing::AssertionFailure() << "error[" << ch << "] " << engine.getError (ch) << " vs " << reference.error[ch];

            if (engine.getPrevRandom (ch) != reference.prevRandom[ch])
                return ::testing::AssertionFailure() << "prevRandom[" << ch << "] " << engine.getPrevRandom (ch)
                                                     << " vs " << reference.prevRandom[ch];

            const double* history = ch == 0 ? reference.historyL : reference.historyR;

            for (int k = 0; k < 9; ++k)
                if (engine.getHistory (ch, k) != history[k])
                    return ::testing::AssertionFailure() << "history[" << ch << "][" << k << "] " << engine.getHistory (ch, k)
                                                         << " vs " << history[k];
        }

        return ::testing::AssertionSuccess();
    }

    // sse2 is always in the list, so it is never empty and a round number can be taken modulo its
    // size. avx2() may return null, and that path is then left out.
    std::vector<const VectorPath*> availablePaths()
    {
        std::vector<const VectorPath*> paths { &VectorPath::sse2() };

        if (const auto* avx2 = VectorPath::avx2())
            paths.push_back (avx2);

        return paths;
    }

    std::vector<std::string> availablePathNames()
    {
        std::vector<std::string> names;

        for (const auto* path : availablePaths())
            names.emplace_back (path->name);

        return names;
    }

    // An unknown name falls back to sse2 without any report, so names should come from
    // availablePathNames. The returned reference is to the path itself, not to the temporary list.
    const VectorPath& pathNamed (const std::string& name)
    {
        for (const auto* path : availablePaths())
            if (name == path->name)
                return *path;

        return VectorPath::sse2();
    }
}
