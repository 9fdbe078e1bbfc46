#include "data/db/request_gate.h"

#include <algorithm>
#include <utility>

std::shared_ptr<RequestGate::Place> RequestGate::enter(std::function<void()> admit) {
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
  // The state is whole before the next caller resumes: it may leave, or
  // enter again, from inside its admission.
  while (taken_ < places_ && !line_.empty()) {
    std::shared_ptr<Place> next = line_.front();
    line_.pop_front();
    next->admitted = true;
    ++taken_;
    if (std::function<void()> admit = std::exchange(next->admit, nullptr)) admit();
  }
}
