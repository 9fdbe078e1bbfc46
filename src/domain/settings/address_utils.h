#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/formats/address_format.h"
#include "core/json/json_fwd.h"

// The account's address template ("address_format") and the sales point's
// own address, formatted with it.
class AddressUtils {
 public:
  // Reads the template (a missing one is created with the default, no pull)
  // and the sales point's newest live row of `s_addresses`, and formats it.
  QCoro::Task<> init();

  const QString& addressFormat() const { return template_; }
  const AddressParts& salesPointAddress() const { return parts_; }
  const QString& formattedAddress() const { return formatted_; }

  // A row of `s_addresses` (or none) formatted with the default template.
  static QString formatAddress(const std::optional<Json>& address);
  static AddressParts partsOf(const Json& address);

 private:
  QString template_ = AddressFormat::defaultTemplate();
  AddressParts parts_;
  QString formatted_;
};
