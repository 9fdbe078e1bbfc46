#include "display/venue/menu_rotation/schedule_selection.h"

#include <algorithm>

bool ScheduleSelection::isTicked(const STimePrice& schedule) const {
  return std::any_of(chosen_.begin(), chosen_.end(), [&](const STimePrice& s) { return s.id == schedule.id; });
}

void ScheduleSelection::setTicked(const STimePrice& schedule, bool ticked) {
  if (ticked) {
    if (!isTicked(schedule)) chosen_.push_back(schedule);
    return;
  }
  std::erase_if(chosen_, [&](const STimePrice& s) { return s.id == schedule.id; });
}

bool ScheduleSelection::allTicked(const std::vector<STimePrice>& list) const {
  return !chosen_.empty() && chosen_.size() == list.size();
}

void ScheduleSelection::setAllTicked(const std::vector<STimePrice>& list, bool ticked) {
  chosen_ = ticked ? list : std::vector<STimePrice>{};
}
