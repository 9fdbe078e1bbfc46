#pragma once

#include <deque>
#include <functional>
#include <memory>

// At most a number of requests at once to one server; the others wait in
// line in the order they came. A place is entered, and left once its
// request is answered; a caller that stops waiting leaves the line.
class RequestGate {
 public:
  // One caller's place, taken or in line.
  struct Place {
    bool admitted = false;
    bool left = false;
    // Called once when a place in line is handed to it.
    std::function<void()> admit;
  };

  explicit RequestGate(int places) : places_(places) {}

  int places() const { return places_; }
  int taken() const { return taken_; }
  int waiting() const { return static_cast<int>(line_.size()); }

  // A place: admitted at once when one is free, else in line, `admit`
  // called when it is handed one.
  std::shared_ptr<Place> enter(std::function<void()> admit);
  // Gives up a place, taken (handing it to the first in line) or in line;
  // a place left already stays so.
  void leave(const std::shared_ptr<Place>& place);

 private:
  int places_;
  int taken_ = 0;
  std::deque<std::shared_ptr<Place>> line_;
};
