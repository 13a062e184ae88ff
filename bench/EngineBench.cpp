// Algo::process as the host drives it, through JucePlugin::processBlock, on ten seconds of
// stereo audio at 44.1 kHz in blocks of 32, 512 and 4096 samples, at 16 bit, for each dither
// type with no shaping and with Curve 2. In the same run: a plain scalar engine (one
// mt19937 draw at a time, one channel after the other, its parameters read from the
// processor's fields as Algo reads them) and the bound set by the shaping filter's
// loop-carried chain; a table at the end gives the ratios.
//
//   telvaro_engine_bench --benchmark_repetitions=5 --benchmark_min_time=0.2

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <string>

#include "bench/BenchHome.h"
#include "bench/BenchSignal.h"
#include "bench/ChainBound.h"
#include "bench/RatioSummary.h"
#include "processor/JucePlugin.h"
#include "processor/NoiseShapingCurves.h"
#include "tests/engine/ReferenceEngine.h"

namespace
{
    constexpr int32_t sixteenBit = 1;
    constexpr int32_t curve2 = 2;

    struct Setting
    {
        const char* name;
        int32_t ditherType;
        int32_t noiseShaping;
    };

    constexpr Setting settings[] = {
        { "Off", 0, 0 },       { "TPDF", 1, 0 },       { "HPTPDF", 2, 0 },
        { "Off+Curve2", 0, curve2 }, { "TPDF+Curve2", 1, curve2 }, { "HPTPDF+Curve2", 2, curve2 },
    };

    constexpr int blockSizes[] = { 32, 512, 4096 };

    // Built on the first call, which falls in a benchmark's set-up and not in its timed loop, then
    // shared unchanged by all of them; the engines work on the copies in WorkingAudio.
    const BenchSignal& pristineSignal()
    {
        static const BenchSignal signal = BenchSignal::make();
        return signal;
    }

    // The ten seconds the engine rewrites in place, put back between iterations (untimed).
    struct WorkingAudio
    {
        std::vector<float> left = pristineSignal().left, right = pristineSignal().right;

        void restore()
        {
            std::copy (pristineSignal().left.begin(), pristineSignal().left.end(), left.begin());
            std::copy (pristineSignal().right.begin(), pristineSignal().right.end(), right.begin());
        }
    };

    void countStereoSamples (benchmark::State& state)
    {
        // The flags multiply numSamples by the iterations, divide by the measured time and invert,
        // which leaves seconds per stereo sample. Ten iterations of 441000 samples in 0.0441 s are
        // 1e8 samples per second, so the counter is 1e-8, which RatioSummary turns into 10 ns.
        state.counters[RatioSummary::counterName] = benchmark::Counter (
            BenchSignal::numSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    template <class ProcessBlock>
    void runInBlocks (benchmark::State& state, int blockSize, ProcessBlock&& processBlock)
    {
        WorkingAudio audio;

        for (auto _ : state)
        {
            // The last block is cut to what is left: 441000 samples in blocks of 512 make 861 full
            // blocks and one of 168.
            for (int start = 0; start < BenchSignal::numSamples; start += blockSize)
                processBlock (audio.left.data(), audio.right.data(), start, std::min (blockSize, BenchSignal::numSamples - start));

            benchmark::ClobberMemory();
            state.PauseTiming();
            // Without this the next iteration would start from audio already reduced to 16 bit.
            audio.restore();
            state.ResumeTiming();
        }

        countStereoSamples (state);
    }

    //==============================================================================
    void processorBench (benchmark::State& state, Setting setting, int blockSize)
    {
        JucePlugin plugin;
        plugin.ditherType = setting.ditherType;
        plugin.noiseShaping = setting.noiseShaping;
        plugin.bitDepth = sixteenBit;
        plugin.prepareToPlay (BenchSignal::sampleRate, blockSize);
        juce::MidiBuffer midi;

        runInBlocks (state, blockSize, [&] (float* left, float* right, int start, int length)
        {
            // A buffer that refers to the host's memory, as the plug-in wrappers hand it over.
            float* channels[] = { left, right };
            juce::AudioSampleBuffer block (channels, 2, start, length);
            plugin.processBlock (block, midi);
        });
    }

    // The scalar engine reads its parameters where the Part has every engine read them: from
    // the processor's fields, before every sample and once per block, as Algo does.
    struct ProcessorFields
    {
        const JucePlugin& plugin;

        int32_t bitDepth() const { return plugin.bitDepth.load (std::memory_order_relaxed); }
        int32_t ditherTypeAtBlockStart() const { return plugin.ditherType.load (std::memory_order_relaxed); }

        // The index is ignored: the fields are loaded afresh on each call, so the cost of those
        // reads is part of the scalar figure.
        SampleControls beforeSample (int) const
        {
            return { plugin.bypass.load (std::memory_order_relaxed), plugin.ditherType.load (std::memory_order_relaxed),
                     plugin.noiseShaping.load (std::memory_order_relaxed) };
        }
    };

    void scalarEngineBench (benchmark::State& state, Setting setting, int blockSize)
    {
        // This processor only holds the parameter fields; its processBlock is not called. It must
        // outlive controls, which keeps a reference to it.
        JucePlugin plugin;
        plugin.ditherType = setting.ditherType;
        plugin.noiseShaping = setting.noiseShaping;
        plugin.bitDepth = sixteenBit;

        ReferenceEngine engine (5489u);
        engine.clearState();
        const ProcessorFields controls { plugin };

        runInBlocks (state, blockSize, [&] (float* left, float* right, int start, int length)
        {
            engine.process (left + start, right + start, length, false, controls);
        });

        benchmark::DoNotOptimize (engine.error);
    }

    //==============================================================================
    ChainBound::Inputs chainInputs()
    {
        const auto& signal = pristineSignal();
        ChainBound::Inputs in;
        // x is scaled to 24 bits, so clearing the low 8 leaves a 16-bit result.
        in.notMask = ~255u;

        uint32_t random = 1u;
        const auto dither = [&random]
        {
            random = random * 1664525u + 1013904223u;
            // The difference of two 8-bit fields runs from -255 to 255, with values near 0 the
            // likeliest: just under one 16-bit step (256) either way.
            return static_cast<int32_t> ((random >> 8) & 255u) - static_cast<int32_t> ((random >> 16) & 255u);
        };

        for (int i = 0; i < BenchSignal::numSamples; ++i)
        {
            for (const float sample : { signal.left[static_cast<size_t> (i)], signal.right[static_cast<size_t> (i)] })
            {
                const auto x = static_cast<int32_t> (sample * 8388608.0f);
                in.x.push_back (x);
                // 128 is half a step, which turns the masking in ChainBound::run into rounding to
                // nearest: x = 1000 with no dither becomes 1128, masked to 1024, an error of 24
                // while the filter output is 0.
                in.withDither.push_back (x + dither() + 128);
            }
        }

        return in;
    }

    void chainBoundBench (benchmark::State& state)
    {
        const auto in = chainInputs();
        // The chain carries over from one iteration to the next. The inputs are only read, so
        // nothing needs restoring and the timer is not paused.
        ChainBound::State chain;

        for (auto _ : state)
        {
            ChainBound::run (in, NoiseShapingCurves::curve2.coefficients, chain);
            benchmark::DoNotOptimize (chain.error);
            benchmark::ClobberMemory();
        }

        countStereoSamples (state);
    }

    //==============================================================================
    std::string blockName (const char* kind, const Setting& setting, int blockSize)
    {
        // For example "Algo/TPDF/block:512". RatioSummary looks results up by this exact text, so
        // registration and comparison must use the same string.
        return std::string (kind) + "/" + setting.name + "/block:" + std::to_string (blockSize);
    }

    const std::string chainBoundName = "ChainBound/Curve2";

    // Needs at least one value, since the iterator is dereferenced. It is registered as "min", the
    // name RatioSummary::ReportRuns looks for.
    double smallest (const std::vector<double>& values)
    {
        return *std::min_element (values.begin(), values.end());
    }

    // Six settings at three block sizes give 18 engine pairs, and the bound brings the total to 37
    // benchmarks. Table rows follow the order of addComparison, so a shaped setting shows its row
    // against the bound first.
    void registerAll (RatioSummary& summary)
    {
        for (const auto& setting : settings)
        {
            const bool shaped = setting.noiseShaping != 0;
            const bool ditherOn = setting.ditherType > 0;

            for (const int blockSize : blockSizes)
            {
                const auto processor = blockName ("Algo", setting, blockSize);
                const auto scalar = blockName ("ScalarEngine", setting, blockSize);

                benchmark::RegisterBenchmark (processor.c_str(), processorBench, setting, blockSize)->ComputeStatistics ("min", smallest);
                benchmark::RegisterBenchmark (scalar.c_str(), scalarEngineBench, setting, blockSize)->ComputeStatistics ("min", smallest);

                const auto label = std::string (setting.name) + " / " + std::to_string (blockSize);

                // With the bound at 8 ns, the processor meets this goal at 10 ns or less.
                if (shaped)
                    summary.addComparison ({ label, processor, chainBoundName, RatioSummary::Goal::withinOfReference, 1.25 });

                // Only the dithered, unshaped settings have a speed goal here: with the scalar
                // engine at 20 ns, the processor must reach 5 ns. The other rows show the ratio
                // alone.
                summary.addComparison ({ label, processor, scalar,
                                         ! shaped && ditherOn ? RatioSummary::Goal::fasterThanReference : RatioSummary::Goal::none,
                                         4.0 });
            }
        }

        benchmark::RegisterBenchmark (chainBoundName.c_str(), chainBoundBench)->ComputeStatistics ("min", smallest);
    }
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // Comes before the JUCE set-up and the first JucePlugin, so the environment is already changed
    // when they start. Locals are destroyed in reverse order, so JUCE shuts down before the folder
    // is deleted.
    const BenchHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    RatioSummary summary;
    registerAll (summary);
    benchmark::RunSpecifiedBenchmarks (&summary);
    benchmark::Shutdown();
    return 0;
}
