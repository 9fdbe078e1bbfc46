#pragma once

#include <QString>
#include <QtGlobal>

// The currency the partner and merchant editors show for a back-office
// country; the back office keeps it by id.
struct Currency {
  qint64 id = 0;
  QString name;
  QString code;
  QString symbol;

  bool operator==(const Currency&) const = default;

  // The currency of the back office's country `countryId`; dollars for a
  // country it has none for.
  static Currency fromCountryId(qint64 countryId);
};
