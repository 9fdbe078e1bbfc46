#pragma once

#include <QString>

#include <vector>

// The checkout's taxes and fees of one workplace, the setting
// "checkout.taxesandfees": a JSON list of {"paymentid", "taxesandfeesid"},
// one tax or fee per payment type, which the checkout adds to a payment of
// that type.
struct TaxesAndFeesEntry {
  QString paymentId;
  QString taxId;
  bool operator==(const TaxesAndFeesEntry&) const = default;
};

// A live tax or fee as the editor offers it.
struct TaxesAndFeesTax {
  QString id;
  QString name;
  bool operator==(const TaxesAndFeesTax&) const = default;
};

namespace TaxesAndFeesSetting {

inline constexpr const char* kKey = "checkout.taxesandfees";

// The payment types an entry may name: Cash "1", Card "2", Pembrix "3".
struct PaymentType {
  QString id;
  const char* nameKey;  // its name in the message tables
};
const std::vector<PaymentType>& paymentTypes();
// The type's name in the interface language; the id itself for a type the
// terminal does not know.
QString paymentName(const QString& id);

// Anything but a JSON list of such objects, each naming both ids, opens an
// empty list: a list the terminal cannot read entirely is not half shown.
std::vector<TaxesAndFeesEntry> decode(const QString& stored);
QString encode(const std::vector<TaxesAndFeesEntry>& entries);

// The list with `entry` stored: in the place of the entry of `replacing`
// (the payment type the edited entry had; empty for a new entry), else in
// the place of the entry of its own payment type, else at the end. A
// payment type has one tax, so every other entry of its type goes.
std::vector<TaxesAndFeesEntry> put(std::vector<TaxesAndFeesEntry> entries, const TaxesAndFeesEntry& entry,
                                   const QString& replacing = {});
std::vector<TaxesAndFeesEntry> without(std::vector<TaxesAndFeesEntry> entries, const QString& paymentId);

}  // namespace TaxesAndFeesSetting
