#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Adds the fastest repetition ("min") to a benchmark's aggregates and reports only those, as the reporter
// below reads them: `->Apply(KeepFastest)`.
inline void KeepFastest(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
         return *std::min_element(v.begin(), v.end());
     })->ReportAggregatesOnly(true);
}

// Measures a benchmark in milliseconds, five repetitions of at least `minSeconds` each, keeping the fastest.
inline void MeasuredFastest(benchmark::internal::Benchmark* b, double minSeconds) {
    b->Unit(benchmark::kMillisecond)->MinTime(minSeconds)->Repetitions(5);
    KeepFastest(b);
}

// Prints as the console reporter does and keeps each benchmark's fastest repetition (the "min" aggregate),
// the one least disturbed by other work on the machine, for the ratios a benchmark program prints.
class MinTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
    // The fastest wall-clock time of the first benchmark whose name starts with `name`; 0 when none ran.
    double Time(const std::string& name) const { return find(times, name); }
    // The same on the CPU time of the benchmark's thread.
    double CpuTime(const std::string& name) const { return find(cpuTimes, name); }

private:
    static double find(const std::map<std::string, double>& in, const std::string& name) {
        const auto it = in.lower_bound(name);
        return it != in.end() && it->first.rfind(name, 0) == 0 ? it->second : 0.0;
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};
