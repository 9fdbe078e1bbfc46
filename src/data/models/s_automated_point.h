#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"

// One sales point (a venue or shop of the account); the record keeps the
// columns that the terminal uses of its many.
struct SAutomatedPoint {
  QString id;
  QString name;
  QString nameForPrint;
  QString slipid;        // stored at sign-in as the preference "slipid"
  QString cashid;        // ... as "cashid"
  QString cashclientid;  // ... as "default_cash_client_id"; "null" means no client
  QString askCount;      // ... as "ask_quantity"; "1" is on
  int askguestcount = 0;  // 1: a free table first asks for the number of guests
  int divChangeWorkplace = 0;
  QString logo_image_url;
  QString phone;  // "" when missing
  QString timezone;
  QString infostring;

  static constexpr const char* table = "s_automated_point";
  // The stored columns in the order the sales-point reads select them.
  static const char* columnList();

  static SAutomatedPoint fromJson(const Json& row);
  bool operator==(const SAutomatedPoint&) const = default;
};
struct SAutomatedPoints {
  std::vector<SAutomatedPoint> list;
};
