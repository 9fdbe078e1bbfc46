#pragma once

#include <QString>

// What a typed PIN is for.
enum class AuthPinType { login, clockTime };

struct PinSubmission {
  AuthPinType type = AuthPinType::login;
  QString pin;
  bool openShift = false;
  bool reloadTables = false;
};

// Where the PIN pads hand a submitted PIN: the application's PIN sign-in
// state machine. The PIN goes nowhere else, least of all into a log.
class PinSubmitSink {
 public:
  virtual ~PinSubmitSink() = default;
  virtual void pinSubmitted(const PinSubmission& submission) = 0;
};
