#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console output of Google Benchmark, followed by a table that sets each engine figure
// against its baseline and says whether the goal is met. The figures are nanoseconds per
// stereo sample, from the counter every benchmark sets; with repetitions, the table uses the
// fastest repetition (the least disturbed by other work on the machine) and the median.
class RatioSummary : public benchmark::ConsoleReporter
{
public:
    static constexpr const char* counterName = "per_stereo_sample";

    enum class Goal
    {
        none,
        fasterThanReference,   // engine time at most reference time / factor
        withinOfReference      // engine time at most reference time * factor
    };

    struct Comparison
    {
        std::string label;
        std::string engine;
        std::string reference;
        Goal goal;
        double factor;
    };

    void addComparison (Comparison comparison) { comparisons.push_back (std::move (comparison)); }

    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figures
    {
        std::vector<double> repetitions;   // ns per stereo sample
        double minAggregate = -1.0, medianAggregate = -1.0;

        bool empty() const { return repetitions.empty() && minAggregate < 0.0 && medianAggregate < 0.0; }
        double best() const;
        double median() const;
    };

    std::vector<Comparison> comparisons;
    std::map<std::string, Figures> figures;
};
