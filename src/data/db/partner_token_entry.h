#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The partner token under "authentication.partner.token". Every read goes
// back to the store on disk first, so that a token the sign-in wrote through
// the preferences is seen; a write keeps the preferences' own copy equal.
class PartnerTokenEntry {
 public:
  static const QString& key();

  // None when no token is stored; a stored value that is not a text throws.
  QCoro::Task<std::optional<QString>> readReloaded() const;
  QCoro::Task<> write(QString token) const;
};
