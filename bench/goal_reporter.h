#pragma once

// Prints each benchmark's median time beside its goal (in the benchmark's
// own unit); the program fails when one is missed. A benchmark is named by
// its function and, when it has any, its arguments ("BM_Calc/200"). A goal
// whose benchmark did not run is missed: a run that measured nothing shows
// nothing met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  explicit GoalReporter(std::map<std::string, double> goals) : goals_(std::move(goals)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += '/' + run.run_name.args;
      times_[name].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %10s (medians)\n", "step", "time", "goal");
    for (const auto& [name, goal] : goals_) {
      auto found = times_.find(name);
      if (found == times_.end()) {
        std::printf("%-28s %12s %10.0f  MISSED\n", name.c_str(), "not run", goal);
        missed_ = true;
        continue;
      }
      std::vector<double>& times = found->second;
      std::sort(times.begin(), times.end());
      const double median = times[times.size() / 2];
      const bool met = median <= goal;
      std::printf("%-28s %12.2f %10.0f%s\n", name.c_str(), median, goal, met ? "" : "  MISSED");
      if (!met) missed_ = true;
    }
  }
  bool missed() const { return missed_; }

 private:
  std::map<std::string, double> goals_;
  std::map<std::string, std::vector<double>> times_;
  bool missed_ = false;
};
