// The console table of a benchmark run, closed by a table of ratios: each
// figure measured over its floor from the same run, against its goal.
// Each figure is the fastest of several repetitions: what other processes
// do only ever adds to a repetition's time, so the fastest one comes
// nearest to the figure of a quiet machine. A figure and its floor that can
// run in turns are measured so (the median of their repetitions' ratios):
// what the machine does meanwhile then falls on both alike.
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
  std::string floor;     // empty: `measured` ran its two in turns (counters below)
  double goal;  // at most this; 0: shown, not judged
  // Benchmarks run in turns whose ratios multiply this row's (times) or
  // divide it (over): a ratio of two figures that cannot run in turns, put
  // together from ratios that could.
  std::vector<std::string> times = {}, over = {};
};

// What a benchmark that runs two figures in turns reports, per repetition:
// each one's mean time and the ratio of their sums.
constexpr const char* kMeasuredCounter = "measured_ms";
constexpr const char* kFloorCounter = "floor_ms";
constexpr const char* kRatioCounter = "ratio";

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // units: what the times are in.
  RatioReporter(std::string units, std::vector<RatioRow> rows) : units_(std::move(units)), rows_(std::move(rows)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "fastest"))
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    // The figures of two run in turns are the medians of their repetitions.
    for (const auto& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
        for (const auto& [name, counter] : run.counters) counters_[run.run_name.function_name][name] = counter.value;
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nfastest of %d repetitions; run in turns: medians (%s)\n%-40s %12s %12s %7s %6s\n", kRepetitions,
                units_.c_str(), "measured / floor", "measured", "floor", "ratio", "goal");
    for (const auto& row : rows_) {
      double measured = 0, floor = 0, ratio = 0;
      if (!Figures(row, measured, floor, ratio)) continue;
      // A ratio put together from others has no two times of its own.
      char times[32] = "           -            -";
      if (row.times.empty() && row.over.empty()) std::snprintf(times, sizeof times, "%12.3f %12.3f", measured, floor);
      char goal[16] = "     -";
      if (row.goal > 0) std::snprintf(goal, sizeof goal, "%6.1f %s", row.goal, ratio <= row.goal ? "ok" : "OVER");
      std::printf("%-40s %s %7.2f %s\n", row.label.c_str(), times, ratio, goal);
    }
  }

 private:
  double Find(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? -1 : found->second;
  }
  double Counter(const std::string& name, const char* counter) const {
    auto found = counters_.find(name);
    if (found == counters_.end()) return -1;
    auto value = found->second.find(counter);
    return value == found->second.end() ? -1 : value->second;
  }
  bool Figures(const RatioRow& row, double& measured, double& floor, double& ratio) const {
    if (!row.floor.empty()) {
      measured = Find(row.measured);
      floor = Find(row.floor);
      ratio = measured / floor;
      return measured >= 0 && floor > 0;
    }
    measured = Counter(row.measured, kMeasuredCounter);
    floor = Counter(row.measured, kFloorCounter);
    ratio = Counter(row.measured, kRatioCounter);
    for (const std::string& name : row.times) ratio *= Counter(name, kRatioCounter);
    for (const std::string& name : row.over) ratio /= Counter(name, kRatioCounter);
    return measured >= 0 && floor > 0 && ratio > 0;
  }
  std::string units_;
  std::vector<RatioRow> rows_;
  std::map<std::string, double> times_;
  std::map<std::string, std::map<std::string, double>> counters_;
};
