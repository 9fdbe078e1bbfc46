#pragma once

#include <QString>

#include "core/json/json.h"

// One terminal position of a sales point; live while mark_deleted is not "1".
struct TWorkplace {
  QString id;  // "wpid" elsewhere
  QString idlink;
  QString parentid;
  QString name;
  QString login;
  QString password;  // encoded like a PIN
  QString apid;

  static constexpr const char* table = "t_workplace";
  static TWorkplace fromJson(const Json& row);
  bool operator==(const TWorkplace&) const = default;
};

// An entry of the customer display's workplace list.
struct CustomerScreenWorkplaceModel {
  QString workplaceId;
  QString workplaceName;

  static CustomerScreenWorkplaceModel fromJson(const Json& row);
  bool operator==(const CustomerScreenWorkplaceModel&) const = default;
};
