#pragma once

#include <deque>
#include <functional>
#include <memory>

// At most a number of requests at once to one server; the others wait in
// line in the order they came. A place is entered, and left once its
// request is answered; a caller that stops waiting leaves the line.
//
// Handing a place over never runs the waiter: `admit` only marks it ready
// and arranges its resumption from the event loop, since it is called from
// inside the request that leaves (whose frame is still running).
class RequestGate {
 public:
  // One caller's place, taken or in line.
  struct Place {
    bool admitted = false;
    bool left = false;
    // Called once when a place is handed to it; false when the caller no
    // longer waits (stopped, or gone), and the place goes to the next.
    std::function<bool()> admit;
  };

  explicit RequestGate(int places) : places_(places) {}

  int places() const { return places_; }
  int taken() const { return taken_; }
  int waiting() const { return static_cast<int>(line_.size()); }

  // A place: admitted at once when one is free, else in line, `admit`
  // called when it is handed one.
  std::shared_ptr<Place> enter(std::function<bool()> admit);
  // Gives up a place, taken (handing it to the first in line still
  // waiting) or in line; a place left already stays so.
  void leave(const std::shared_ptr<Place>& place);

 private:
  int places_;
  int taken_ = 0;
  std::deque<std::shared_ptr<Place>> line_;
};
