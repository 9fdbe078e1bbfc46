#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// The business that asks to register: the pre-registration's answer is the
// hash key that the registration carries.
struct PreregistrationModel {
  QString name;
  QString phone;
  QString email;
};

// The registration as the setup wizard collected it.
struct RegistrationModel {
  QString hashKey;
  int cityId = 0;
  QString login;
  QString password;
  QString timezone;
  QString lang;
  std::optional<QString> partnerId;
  Json accountInfo;
};
