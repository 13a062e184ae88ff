// The shaping really shapes: the spectrum of what the engine adds to a quiet signal (output
// minus input) follows |1 - sum C[k] z^-(k+1)|^2 for each curve, times the flat spectrum of the
// TPDF-dithered quantiser, closely enough that a wrong coefficient or tap order shows.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "processor/DitherEngine.h"
#include "processor/NoiseShapingCurves.h"
#include "tests/engine/EngineTestSupport.h"

using namespace EngineTest;

namespace
{
    constexpr int fftSize = 512;
    constexpr int numSegments = 1024;
    constexpr int bandWidth = 8;   // bins averaged per compared band
    constexpr double pi = 3.141592653589793;

    void fft (std::vector<std::complex<double>>& a)
    {
        const size_t n = a.size();

        for (size_t i = 1, j = 0; i < n; ++i)
        {
            size_t bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap (a[i], a[j]);
        }

        for (size_t length = 2; length <= n; length <<= 1)
        {
            const std::complex<double> step = std::polar (1.0, -2.0 * pi / static_cast<double> (length));

            for (size_t i = 0; i < n; i += length)
            {
                std::complex<double> w (1.0);

                for (size_t k = 0; k < length / 2; ++k, w *= step)
                {
                    const auto u = a[i + k];
                    const auto v = a[i + k + length / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + length / 2] = u - v;
                }
            }
        }
    }

    // Averaged periodogram, scaled so that white noise of variance s^2 reads s^2. The
    // Blackman-Harris window keeps the leakage from the loud top octaves out of the bands that
    // the curves push down by 50 dB and more.
    std::vector<double> powerSpectrum (const std::vector<double>& x)
    {
        std::vector<double> window (fftSize), power (fftSize / 2 + 1, 0.0);
        double windowPower = 0.0;

        for (int i = 0; i < fftSize; ++i)
        {
            const double phase = 2.0 * pi * i / fftSize;
            window[static_cast<size_t> (i)] = 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2.0 * phase)
                                              - 0.01168 * std::cos (3.0 * phase);
            windowPower += window[static_cast<size_t> (i)] * window[static_cast<size_t> (i)];
        }

        for (int s = 0; s < numSegments; ++s)
        {
            std::vector<std::complex<double>> segment (fftSize);

            for (int i = 0; i < fftSize; ++i)
                segment[static_cast<size_t> (i)] = x[static_cast<size_t> (s * fftSize + i)] * window[static_cast<size_t> (i)];

            fft (segment);

            for (size_t k = 0; k < power.size(); ++k)
                power[k] += std::norm (segment[k]) / (windowPower * numSegments);
        }

        return power;
    }

    double noiseTransferPower (const std::vector<double>& c, double omega)
    {
        std::complex<double> h (1.0);

        for (size_t k = 0; k < c.size(); ++k)
            h -= c[k] * std::polar (1.0, -omega * static_cast<double> (k + 1));

        return std::norm (h);
    }

    struct Fit
    {
        double levelDb;        // measured minus expected, on average
        double worstBandDb;    // largest deviation of a band from that level
    };

    // Compares band averages in dB over the whole band from the lowest bins to the top, deep
    // regions included: that is where a wrong coefficient shows most.
    Fit compare (const std::vector<double>& measured, const std::vector<double>& c, double whiteLevel)
    {
        std::vector<double> differenceDb;

        for (int band = 1; band * bandWidth + bandWidth <= fftSize / 2; ++band)
        {
            double m = 0.0, e = 0.0;

            for (int k = band * bandWidth; k < band * bandWidth + bandWidth; ++k)
            {
                m += measured[static_cast<size_t> (k)];
                e += whiteLevel * noiseTransferPower (c, 2.0 * pi * k / fftSize);
            }

            differenceDb.push_back (10.0 * std::log10 (m / e));
        }

        Fit fit { 0.0, 0.0 };

        for (const double d : differenceDb)
            fit.levelDb += d / static_cast<double> (differenceDb.size());

        for (const double d : differenceDb)
            fit.worstBandDb = std::max (fit.worstBandDb, std::fabs (d - fit.levelDb));

        return fit;
    }

    class NoiseShapingSpectrum : public ::testing::TestWithParam<int> {};

    TEST_P (NoiseShapingSpectrum, FollowsTheCurvesNoiseTransferFunction)
    {
        const int curveStep = GetParam();
        const auto* curve = NoiseShapingCurves::forStep (curveStep);
        const std::vector<double> coefficients (curve->coefficients, curve->coefficients + curve->numTaps);

        constexpr int numSamples = fftSize * numSegments;
        // About -60 dBFS, on the 2^-23 grid so that the scaling itself adds nothing.
        StereoSignal signal = quietSine (numSamples, 0.001, 0.01);
        for (auto& sample : signal.left)
            sample = std::round (sample * DitherGrid::unitsPerFullScale) * DitherGrid::fullScalePerUnit;
        const StereoSignal input = signal;

        DitherEngine engine (99u, VectorPath::best());
        for (int start = 0; start < numSamples; start += 4096)
            engine.process (signal.left.data() + start, signal.right.data() + start, 4096, false, FixedControls { 1, curveStep, 1, false });

        std::vector<double> added (numSamples);
        for (size_t i = 0; i < added.size(); ++i)
            added[i] = static_cast<double> (signal.left[i]) - static_cast<double> (input.left[i]);

        const auto measured = powerSpectrum (added);

        // TPDF of one step peak plus rounding to the step: 2/12 + 1/12 of a squared step.
        const double step = 1.0 / 32768.0;
        const double whiteLevel = step * step / 4.0;

        const Fit fit = compare (measured, coefficients, whiteLevel);
        EXPECT_LT (std::fabs (fit.levelDb), 0.5) << "overall level";
        EXPECT_LT (fit.worstBandDb, 0.5) << "shape";

        // The same measurement against curves with one fault each must not pass.
        std::vector<std::vector<double>> faulty;
        faulty.emplace_back (coefficients.rbegin(), coefficients.rend());            // taps reversed
        for (size_t k = 0; k + 1 < coefficients.size(); ++k)
        {
            auto swapped = coefficients;                                               // two taps swapped
            std::swap (swapped[k], swapped[k + 1]);
            faulty.push_back (swapped);
        }
        for (size_t k = 0; k < coefficients.size(); ++k)
        {
            auto off = coefficients;                                                   // one digit wrong
            off[k] += 0.05;
            faulty.push_back (off);
        }

        for (const auto& wrong : faulty)
        {
            const Fit wrongFit = compare (measured, wrong, whiteLevel);
            EXPECT_GE (wrongFit.worstBandDb, 1.0)
                << "a faulty curve fits as well: level " << wrongFit.levelDb << " dB, worst band " << wrongFit.worstBandDb << " dB";
        }

    }

    INSTANTIATE_TEST_SUITE_P (Curves, NoiseShapingSpectrum, ::testing::Values (1, 2, 3),
                              [] (const auto& paramInfo) { return "Curve" + std::to_string (paramInfo.param); });
}
