// A console reporter that also prints the ratio of two benchmarks' times.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints numerator / denominator with the target it should stay within.
    void printRatio(const std::string& numerator, const std::string& denominator, double target) const
    {
        const auto n = times_.find(numerator);
        const auto d = times_.find(denominator);
        if (n == times_.end() || d == times_.end() || d->second <= 0)
            return;
        const double ratio = n->second / d->second;
        std::printf("%s / %s = %.2f (target at most %.1f): %s\n", numerator.c_str(), denominator.c_str(), ratio,
                    target, ratio <= target ? "met" : "NOT met");
    }

private:
    std::map<std::string, double> times_;
};
