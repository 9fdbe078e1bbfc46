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
