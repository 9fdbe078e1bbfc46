#pragma once

#include <vector>

#include "data/models/s_menu.h"

// The schedule picker's ticks: the chosen schedules, matched to the list by
// id. Handed back only by Apply.
class ScheduleSelection {
 public:
  explicit ScheduleSelection(std::vector<STimePrice> chosen = {}) : chosen_(std::move(chosen)) {}

  const std::vector<STimePrice>& chosen() const { return chosen_; }
  bool isTicked(const STimePrice& schedule) const;
  // Ticking adds the list's entry; unticking drops every entry with its id.
  void setTicked(const STimePrice& schedule, bool ticked);
  // Ticked when something is chosen and as much as the list holds.
  bool allTicked(const std::vector<STimePrice>& list) const;
  // Ticking chooses the whole list; unticking chooses nothing.
  void setAllTicked(const std::vector<STimePrice>& list, bool ticked);

 private:
  std::vector<STimePrice> chosen_;
};
