#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The usual console table, plus each benchmark's items per second kept by name, so a program can
// print its ratios against a baseline of the same run after the table.
class RateReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            // By the function's name alone: the full name also carries settings ("/real_time").
            if (it != run.counters.end()) rate[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rate;
};
