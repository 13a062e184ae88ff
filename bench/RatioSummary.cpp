/*
 * Collects per-sample times while the benchmarks run and prints a ratio table once they are done.
 * ReportRuns passes each batch to the normal console output and files its counters under the
 * benchmark's name. Finalize then looks up both names of every comparison, which must therefore
 * match the registered names exactly, and judges the ratio of the best figures.
 */
#include "bench/RatioSummary.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace
{
    constexpr double nanosecondsPerSecond = 1.0e9;
}

double RatioSummary::Figures::best() const
{
    if (! repetitions.empty())
        return *std::min_element (repetitions.begin(), repetitions.end());

    // Reached when only aggregates were reported; a negative value means that the aggregate has
    // not been seen.
    return minAggregate >= 0.0 ? minAggregate : medianAggregate;
}

double RatioSummary::Figures::median() const
{
    if (repetitions.empty())
        return medianAggregate >= 0.0 ? medianAggregate : minAggregate;

    // Sorts a copy, as the method is const. An even count averages the middle two: 8, 9, 11, 12
    // gives 10.
    auto sorted = repetitions;
    std::sort (sorted.begin(), sorted.end());
    const auto middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : 0.5 * (sorted[middle - 1] + sorted[middle]);
}

void RatioSummary::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        const auto counter = run.counters.find (counterName);

        if (run.error_occurred || counter == run.counters.end())
            continue;

        // This creates the entry even for an aggregate that is not kept, such as the mean, so
        // Finalize has to check empty() as well as presence.
        auto& entry = figures[run.run_name.function_name];
        const double ns = counter->second.value * nanosecondsPerSecond;

        if (run.run_type == Run::RT_Iteration)
            entry.repetitions.push_back (ns);
        else if (run.aggregate_name == "min")
            entry.minAggregate = ns;
        else if (run.aggregate_name == "median")
            entry.medianAggregate = ns;
    }
}

void RatioSummary::Finalize()
{
    ConsoleReporter::Finalize();

    auto& out = GetOutputStream();
    char line[256];

    std::snprintf (line, sizeof (line), "\n%-26s %10s %10s %9s   %s\n", "ns per stereo sample", "engine", "baseline",
                   "ratio", "goal (best repetition; median in brackets)");
    out << line;

    for (const auto& comparison : comparisons)
    {
        const auto engine = figures.find (comparison.engine);
        const auto reference = figures.find (comparison.reference);

        // A benchmark that was filtered out or failed has no figures, and its rows are left out.
        if (engine == figures.end() || reference == figures.end() || engine->second.empty() || reference->second.empty())
            continue;

        const double engineBest = engine->second.best(), referenceBest = reference->second.best();
        const double engineMedian = engine->second.median(), referenceMedian = reference->second.median();

        // Speed-ups read as "times faster", closeness to a bound as "times the bound".
        const bool speedUp = comparison.goal != Goal::withinOfReference;
        // An engine at 5 ns against a reference at 20 ns reads 4.00x; one at 10 ns against a bound
        // of 8 ns reads 1.25x.
        const double ratioBest = speedUp ? referenceBest / engineBest : engineBest / referenceBest;
        const double ratioMedian = speedUp ? referenceMedian / engineMedian : engineMedian / referenceMedian;

        const char* verdict = "";
        char goal[96] = "";

        if (comparison.goal == Goal::fasterThanReference)
        {
            std::snprintf (goal, sizeof (goal), "faster than %s, goal >= %.2fx", comparison.reference.c_str(), comparison.factor);
            verdict = ratioBest >= comparison.factor ? "met" : "MISSED";
        }
        else if (comparison.goal == Goal::withinOfReference)
        {
            std::snprintf (goal, sizeof (goal), "of %s, goal <= %.2fx", comparison.reference.c_str(), comparison.factor);
            // The unrounded ratio decides: 1.254 prints as 1.25x but misses a goal of 1.25. The
            // median never affects the verdict.
            verdict = ratioBest <= comparison.factor ? "met" : "MISSED";
        }
        else
        {
            std::snprintf (goal, sizeof (goal), "faster than %s, no goal", comparison.reference.c_str());
        }

        std::snprintf (line, sizeof (line), "%-26s %10.2f %10.2f %8.2fx   (%.2fx) %s  %s\n", comparison.label.c_str(),
                       engineBest, referenceBest, ratioBest, ratioMedian, goal, verdict);
        out << line;
    }
}
