#pragma once

#include "core/values/pin_submission.h"

// Where the PIN pads hand a submitted PIN: the application's PIN sign-in
// state machine. The PIN goes nowhere else, least of all into a log.
class PinSubmitSink {
 public:
  virtual ~PinSubmitSink() = default;
  virtual void pinSubmitted(const PinSubmission& submission) = 0;
};
