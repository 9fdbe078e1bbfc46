/*
 * Turns the stored text of one card payment into an amount and a tip. The text is a map from a
 * terminal kind to its operations; parse picks the kind, then one operation record, then reads the
 * fields that kind uses. The helpers differ in strictness: number takes numbers alone,
 * numberOrText also takes text, and cents does so unless an integer is required. Failures are
 * thrown, while a kind or record without amounts gives an empty optional, so a caller must handle
 * both outcomes.
 */
#include "domain/checks/payment_data.h"

#include <QStringList>

#include <stdexcept>

#include "core/json/json.h"
#include "core/money/decimal_extension.h"

namespace {

// The terminal kinds, in the order that decides the reading rules.
enum class CheckerTerminalKind {
  none,
  noDevice,
  neteviaPinPad,
  netevia,
  chargeanywhere,
  kaspi,
  forteSunmiTerminal,
  HalykPaxTerminal,
  FreedomPaxTerminal,
  BankCenterPaxTerminal,
  pax,
  valorTerminal,
};

CheckerTerminalKind kindNamed(const QString& name) {
  static const QStringList names = {
      QStringLiteral("none"),
      QStringLiteral("noDevice"),
      QStringLiteral("neteviaPinPad"),
      QStringLiteral("netevia"),
      QStringLiteral("chargeanywhere"),
      QStringLiteral("kaspi"),
      QStringLiteral("forteSunmiTerminal"),
      QStringLiteral("HalykPaxTerminal"),
      QStringLiteral("FreedomPaxTerminal"),
      QStringLiteral("BankCenterPaxTerminal"),
      QStringLiteral("pax"),
      QStringLiteral("valorTerminal"),
  };
  // The position in the list is cast straight to the enum, so both must keep the same order:
  // "kaspi" is at 5, as is CheckerTerminalKind::kaspi. An unknown name gives none, which the
  // switch in parse answers with no data.
  const qsizetype index = names.indexOf(name);
  return index < 0 ? CheckerTerminalKind::none : static_cast<CheckerTerminalKind>(index);
}

double number(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number())
    throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
  return it->get<double>();
}

// A number that may arrive as text ("12.50").
double numberOrText(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it != record.end() && it->is_string()) {
    bool ok = false;
    const double value = json::qs(it->get<std::string>()).trimmed().toDouble(&ok);
    // Text that does not parse falls through to number, which throws because the value is a
    // string.
    if (ok) return value;
  }
  return number(record, key);
}

// Whole cents, as a number or a text of digits; a missing key is 0.
qint64 cents(const Json& record, const char* key, bool requiredInteger = false) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) {
    if (requiredInteger) throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    return 0;
  }
  // A fraction such as 12.5, or even 12.0, is not held as an integer and ends in the throw below.
  if (it->is_number_integer() || it->is_number_unsigned()) return it->get<qint64>();
  if (!requiredInteger && it->is_string()) {
    bool ok = false;
    const qint64 value = json::qs(it->get<std::string>()).trimmed().toLongLong(&ok);
    if (ok) return value;
  }
  throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
}

QString textOf(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return QString();
  return json::textForm(*it);
}

}  // namespace

std::optional<PaymentData> PaymentData::parse(const QString& paymentData, int digits) {
  const Json map = Json::parse(paymentData.toStdString());
  if (!map.is_object()) throw std::invalid_argument("payment data is not a JSON map");
  if (map.empty()) return std::nullopt;
  const QString kindName = json::qs(map.begin().key());
  const CheckerTerminalKind kind = kindNamed(kindName);
  const auto entry = map.find(kindName.toStdString());
  if (entry == map.end() || !entry->is_object()) return std::nullopt;
  const Json& operations = *entry;
  const bool refund = operations.contains("refund");
  const bool voided = operations.contains("voidt");
  const Json* source = nullptr;
  // The first key present wins: with both "addTip" and "sale", the amounts come from "addTip".
  for (const char* key : {"addTip", "auth", "sale"}) {
    if (const auto it = operations.find(key); it != operations.end()) {
      source = &*it;
      break;
    }
  }
  if (!source) return std::nullopt;
  if (!source->is_object()) throw std::invalid_argument("the terminal's record is not a JSON map");
  const Json& record = *source;
  const auto round = [digits](double value) { return DecimalExtension::correctTo(value, digits); };
  switch (kind) {
    case CheckerTerminalKind::neteviaPinPad: {
      if (voided) return std::nullopt;
      const double amount = numberOrText(record, "amount");
      // The values are dropped, but the reads still throw when one of these keys is missing or not
      // a number.
      for (const char* key : {"subtotal", "svcAmount", "tax"}) (void)number(record, key);
      return PaymentData{round(refund ? -amount : amount), number(record, "tips")};
    }
    case CheckerTerminalKind::netevia: {
      if (voided) {
        // operator[] on a const map needs the key to exist; voided has just shown that it does.
        const Json& voidRecord = operations["voidt"];
        // With AuthCode "A1" only the ResultText "APPROVAL A1" passes. textOf gives an empty text
        // for a missing key, so an absent ResultText is refused.
        if (!voidRecord.is_object() || textOf(voidRecord, "ResultText") !=
                                           QStringLiteral("APPROVAL ") + textOf(voidRecord, "AuthCode")) {
          throw std::runtime_error("void not approved");
        }
        return std::nullopt;
      }
      if (const auto adjust = operations.find("addTip"); adjust != operations.end()) {
        if (!adjust->is_object() || textOf(*adjust, "ResultText") != QLatin1String("APPROVED")) {
          throw std::runtime_error("AdjustTip not approved");
        }
      }
      // Unlike the number reads of the other kinds, a missing key passes here as 0; only a value
      // of the wrong kind throws.
      for (const char* key : {"MainAmt", "IncTaxAmt"}) (void)cents(record, key);
      // AuthAmt 1250 becomes 12.5, and -12.5 when the operations also hold a "refund".
      const double amount = static_cast<double>(cents(record, "AuthAmt")) / 100;
      const double tips = static_cast<double>(cents(record, "TipAmt")) / 100;
      return PaymentData{round(refund ? -amount : amount), round(tips)};
    }
    case CheckerTerminalKind::chargeanywhere:
      for (const char* key : {"ServiceFeeAmount", "TaxAmount"}) (void)number(record, key);
      return PaymentData{number(record, "AuthorizedAmount"), number(record, "TipAmount")};
    case CheckerTerminalKind::FreedomPaxTerminal:
      for (const char* key : {"subtotal", "svcAmount", "tax"}) (void)number(record, key);
      return PaymentData{number(record, "amount"), number(record, "tips")};
    case CheckerTerminalKind::valorTerminal:
      (void)cents(record, "totalAmount", true);
      // These keys are required as JSON integers: a tranAmount of 1999 gives 19.99, while the text
      // "1999" throws.
      return PaymentData{static_cast<double>(cents(record, "tranAmount", true)) / 100,
                         static_cast<double>(cents(record, "tipAmount", true)) / 100};
    default:
      return std::nullopt;
  }
}
