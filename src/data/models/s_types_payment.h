#pragma once

#include <QString>

#include "core/json/json.h"

// One payment type of `s_types_of_payment`.
struct STypesPayment {
  QString id;
  QString name;
  QString dtedit;
  QString markDeleted;

  static constexpr const char* table = "s_types_of_payment";

  static STypesPayment fromJson(const Json& row);
  STypesPayment copyWith(const QString& newName) const;
};

// One discount of `s_discount`: the fixed amount `sumvalue` when
// `usesumdiscount` is "1", the percent `percentvalue` otherwise.
struct SDiscount {
  QString id;
  QString name;
  QString percentvalue;
  QString usesumdiscount;
  QString sumvalue;

  static constexpr const char* table = "s_discount";

  static SDiscount fromJson(const Json& row);
};

// One reason or note of `s_note`.
struct SNote {
  QString id;
  QString name;
  QString itemid;
  QString parentid;

  static constexpr const char* table = "s_note";

  static SNote fromJson(const Json& row);
  // A new entry "Your reason" with a fresh id, offered after the stored reasons.
  static SNote empty();
};
