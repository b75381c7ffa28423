// The console table of a benchmark run, closed by a table of ratios: each
// figure measured over its floor from the same run, against its goal.
// Each figure is the fastest of several repetitions: what other processes
// do only ever adds to a repetition's time, so the fastest one comes
// nearest to the figure of a quiet machine.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

constexpr int kRepetitions = 5;

// Repeats a benchmark and reports only its aggregates, the fastest
// repetition among them (`BENCHMARK(name)->Apply(Repeated)`).
inline void Repeated(benchmark::internal::Benchmark* b) {
  b->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("fastest", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

struct RatioRow {
  std::string label;     // what the line of the table is called
  std::string measured;  // the benchmarks' names
  std::string floor;
  double goal;  // at most this; 0: shown, not judged
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // units: what the times are in.
  RatioReporter(std::string units, std::vector<RatioRow> rows) : units_(std::move(units)), rows_(std::move(rows)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "fastest"))
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nfastest of %d repetitions (%s)\n%-40s %12s %12s %7s %6s\n", kRepetitions, units_.c_str(), "measured / floor", "measured",
                "floor", "ratio", "goal");
    for (const auto& row : rows_) {
      const double measured = Find(row.measured), floor = Find(row.floor);
      if (measured < 0 || floor <= 0) continue;
      const double ratio = measured / floor;
      if (row.goal > 0)
        std::printf("%-40s %12.3f %12.3f %7.2f %6.1f %s\n", row.label.c_str(), measured, floor, ratio, row.goal,
                    ratio <= row.goal ? "ok" : "OVER");
      else
        std::printf("%-40s %12.3f %12.3f %7.2f %6s\n", row.label.c_str(), measured, floor, ratio, "-");
    }
  }

 private:
  double Find(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? -1 : found->second;
  }
  std::string units_;
  std::vector<RatioRow> rows_;
  std::map<std::string, double> times_;
};
