#include "data/db/request_gate.h"

#include <algorithm>
#include <utility>

std::shared_ptr<RequestGate::Place> RequestGate::enter(std::function<bool()> admit) {
  auto place = std::make_shared<Place>();
  if (taken_ < places_) {
    place->admitted = true;
    ++taken_;
    return place;
  }
  place->admit = std::move(admit);
  line_.push_back(place);
  return place;
}

void RequestGate::leave(const std::shared_ptr<Place>& place) {
  if (!place || place->left) return;
  place->left = true;
  if (!place->admitted) {
    line_.erase(std::remove(line_.begin(), line_.end(), place), line_.end());
    return;
  }
  --taken_;
  // The state is whole before any admission is told: a waiter that no
  // longer waits is dropped from the line and the place goes on.
  while (taken_ < places_ && !line_.empty()) {
    std::shared_ptr<Place> next = line_.front();
    line_.pop_front();
    std::function<bool()> admit = std::exchange(next->admit, nullptr);
    next->admitted = true;
    ++taken_;
    if (admit && admit()) continue;
    // Gone: its place is free again, and it has left.
    next->left = true;
    --taken_;
  }
}
