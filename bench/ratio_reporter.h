// A console reporter that also prints ratios of the benchmarks' times, each
// with its target and whether this run met it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark's time is that of its run; with repetitions, their median
    // (reported after the mean), which one disturbed repetition moves least.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean" || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // A benchmark's time in its own unit; none when it did not run.
    std::optional<double> time(const std::string& name) const
    {
        const auto it = times_.find(name);
        return it == times_.end() ? std::nullopt : std::optional<double>(it->second);
    }
    // Prints numerator / denominator with the target it should stay within.
    void printRatio(const std::string& numerator, const std::string& denominator, double target) const
    {
        const auto n = time(numerator);
        const auto d = time(denominator);
        if (n && d)
            printTarget(numerator + " / " + denominator, *n, *d, target);
    }
    // Prints (minuend - subtrahend) / denominator: the part one run adds to
    // another against a third.
    void printDifferenceRatio(const std::string& minuend, const std::string& subtrahend,
                              const std::string& denominator, double target) const
    {
        const auto a = time(minuend);
        const auto b = time(subtrahend);
        const auto d = time(denominator);
        if (a && b && d)
            printTarget("(" + minuend + " - " + subtrahend + ") / " + denominator, *a - *b, *d, target);
    }
    // Prints value / denominator for a value the caller measured itself.
    static void printTarget(const std::string& what, double value, double denominator, double target)
    {
        if (denominator <= 0)
            return;
        const double ratio = value / denominator;
        std::printf("%s = %.2f (target at most %.1f): %s\n", what.c_str(), ratio, target,
                    ratio <= target ? "met" : "NOT met");
    }

private:
    std::map<std::string, double> times_;
};
