#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// One customer of `s_clients`. A row with `isgroup` "1" is a group of
// clients, not a client.
struct SClient {
  QString id;
  QString name;
  QString fullname;
  QString dtedit;
  QString phone;
  QString address;
  QString email;
  QString isgroup;
  QString birthday;

  static constexpr const char* table = "s_clients";

  bool isGroup() const { return isgroup == QLatin1String("1"); }

  // Every column as its text form ("null" when missing).
  static SClient fromJson(const Json& row);
  Json toJson() const;
};

// One postal address of `s_addresses`, owned by the row `table_row_id` of the
// table `table_name` (a client or a sales point).
struct SAddress {
  QString id;
  QString idlink;
  QString parentid;
  QString tableRowId;
  QString name;
  std::optional<QString> country;
  std::optional<QString> state;
  std::optional<QString> city;
  std::optional<QString> street;
  std::optional<QString> postalZipCode;
  std::optional<QString> unit;
  std::optional<QString> building;
  std::optional<QString> floor;
  std::optional<QString> entryCode;
  QString markDeleted;
  std::optional<QString> fullAddress;

  static constexpr const char* table = "s_addresses";

  static SAddress fromJson(const Json& row);
  // Absent optional columns are left out.
  Json toJson() const;
};
