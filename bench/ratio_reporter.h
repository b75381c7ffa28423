// The console table of a benchmark run, closed by a table of ratios: each
// figure of the code measured over its SQLite twin from the same run
// (medians of repeated runs), against its goal.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct RatioGoal {
  const char* name;  // the figures are prefix + name and "Sqlite_" + name
  double goal;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // column: what the measured side is called; units: what the times are in.
  RatioReporter(std::string prefix, std::string column, std::string units, std::vector<RatioGoal> goals)
      : prefix_(std::move(prefix)), column_(std::move(column)), units_(std::move(units)), goals_(std::move(goals)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::string title = column_ + " / SQLite";
    std::printf("\nmedian times (%s)\n%-24s %12s %12s %7s %6s\n", units_.c_str(), title.c_str(), column_.c_str(),
                "SQLite", "ratio", "goal");
    for (const auto& g : goals_) {
      const double measured = Find(prefix_ + g.name), direct = Find(std::string("Sqlite_") + g.name);
      if (measured < 0 || direct <= 0) continue;
      const double ratio = measured / direct;
      std::printf("%-24s %12.3f %12.3f %7.2f %6.1f %s\n", g.name, measured, direct, ratio, g.goal,
                  ratio <= g.goal ? "ok" : "OVER");
    }
  }

 private:
  double Find(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? -1 : found->second;
  }
  std::string prefix_, column_, units_;
  std::vector<RatioGoal> goals_;
  std::map<std::string, double> times_;
};
