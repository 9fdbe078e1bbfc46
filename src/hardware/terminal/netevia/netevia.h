#pragma once

#include <QString>

#include "core/json/json.h"
#include "domain/payment/terminal_data.h"

// The envelopes of the Netevia gateway. Amounts travel as whole cents.
class Netevia {
 public:
  // Throws "error. incorrect payment data" when stored payment data has no
  // "netevia" block, and when that block has no addTip, auth or sale entry.
  explicit Netevia(const TerminalData& data);

  // The whole body posted for the operation: an empty object for the
  // operations the gateway has no transaction for.
  Json toJson() const;

  Json toJsonSale() const;
  Json toJsonRefund() const;
  Json toJsonAddTip() const;
  Json toJsonVoid() const;
  Json toJsonClosingBatch() const;

  static QString capitalizeFirstLetter(const QString& text);
  // Half away from zero, so 12.34 (1233.99... in binary) is 1234.
  static qint64 cents(double amount);

  // The reference of the stored transaction; empty without one.
  const QString& gtrc() const { return gtrc_; }

 private:
  Json envelope(Json payload) const;
  Json head(bool referenced, const char* needSwipeCard, const char* transType) const;

  const TerminalData& data_;
  QString gtrc_;
};
