#pragma once

#include <QString>

#include "core/json/json.h"

// One tip preset of `s_tips`.
struct STip {
  QString id;
  QString name;
  QString dtedit;
  QString guid;
  QString idlink;
  QString idout;
  QString isgroup;
  QString markDeleted;
  QString parentid;
  double percent = 0;
  QString sortnumber = QStringLiteral("0");
  // The formatted tip amount the receipts fill in before printing.
  QString totalSum;

  static constexpr const char* table = "s_tips";

  static STip fromJson(const Json& row);
  Json toJson() const;
  // As toJson with `percent` as a number, plus "totalSum" and "sum":
  // totalSum + amount with the currency sign, "______" when totalSum is not a number.
  Json toJsonForPrint(double amount) const;
};
