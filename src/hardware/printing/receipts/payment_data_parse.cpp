/*
 * Each stored answer is found in two steps: a helper picks one operation's record out of a
 * provider's or service's object, then that record is turned into label and value rows. Terminal
 * rows come from the provider's own row builder, looked up by the object's key, while fiscal rows
 * come from the fixed field tables here. The picked records are pointers into the caller's Json,
 * so they are valid only while that document lives. Masking card values and reflowing a terminal's
 * printed text work apart from this path, on a single value or string.
 */
#include "hardware/printing/receipts/payment_data_parse.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

#include "core/utils/masking.h"
#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/provider_description.h"

namespace {

using ReceiptRows::asIs;
using ReceiptRows::withRows;
using JsonFields::at;
using JsonFields::text;

constexpr int kReceiptWidth = 39;

// The key order is the priority, and a key holding null counts as absent. For a sale, "auth" wins
// over "sale", and a void or refund answer is used only when neither is there. With the flag set,
// a sale answer is never returned.
const Json* recordOf(const Json& operations, bool isVoidOrRefund) {
  if (!operations.is_object()) return nullptr;
  if (isVoidOrRefund) {
    for (const char* key : {"voidt", "refund"}) {
      if (operations.contains(key) && !operations[key].is_null()) return &operations[key];
    }
    return nullptr;
  }
  for (const char* key : {"auth", "sale", "refund", "voidt"}) {
    if (operations.contains(key) && !operations[key].is_null()) return &operations[key];
  }
  return nullptr;
}

// A sale answer wins over a return when both are present; nullptr tells the callers to skip this
// service.
const Json* fiscalRecord(const Json& operations) {
  if (!operations.is_object()) return nullptr;
  for (const char* key : {"sale", "returnSale"}) {
    if (operations.contains(key) && !operations[key].is_null()) return &operations[key];
  }
  return nullptr;
}

// The fiscal services' rows keep an absent value as null.
const ReceiptRows::Field kWebKassa[] = {
    {"ФП", {"CheckNumber"}, asIs},
    {"ЗНМ", {"Cashbox", "UniqueNumber"}, asIs},
    {"Порядковый номер чека", {"CheckOrderNumber"}, asIs},
    {"Номер смены", {"ShiftNumber"}, asIs},
    {"РНМ", {"Cashbox", "RegistrationNumber"}, asIs},
    {"Идентификационный номер", {"Cashbox", "IdentityNumber"}, asIs},
    {"ОФД", {"Cashbox", "Ofd", "Name"}, asIs},
    {"Организация", {"Organization", "TaxPayerName"}, asIs},
    {"ИИН/БИН", {"Organization", "TaxPayerIN"}, asIs},
    {"Адрес", {"Cashbox", "Address"}, asIs},
    {"Сотрудник", {"EmployeeName"}, asIs},
};

// The same three-part rows as the table above, with this service's own key paths and without the
// identity number and employee rows.
const ReceiptRows::Field kReKassa[] = {
    {"ФП", {"ticketNumber"}, asIs},
    {"ЗНМ", {"cashRegister", "serialNumber"}, asIs},
    {"Порядковый номер чека", {"shiftDocumentNumber"}, asIs},
    {"Номер смены", {"shiftNumber"}, asIs},
    {"РНМ", {"cashRegister", "registrationNumber"}, asIs},
    {"ОФД", {"fdo", "nameRu"}, asIs},
    {"Организация", {"organization", "businessName"}, asIs},
    {"ИИН/БИН", {"organization", "businessId"}, asIs},
    {"Адрес", {"cashRegister", "pos", "address"}, asIs},
};

// Expects a line shorter than the receipt width, or the padding would turn negative. An even
// length leaves one column over, which goes to the left: 20 characters get 9 spaces on each side,
// making 38, then one more in front.
QString centred(const QString& line) {
  const int pad = (kReceiptWidth - static_cast<int>(line.size())) / 2;
  QString out = QString(pad, QLatin1Char(' ')) + line + QString(pad, QLatin1Char(' '));
  if (out.size() < kReceiptWidth) out.prepend(QLatin1Char(' '));
  return out;
}

}  // namespace

namespace PaymentDataParse {

QString lastFour(const Json& value) {
  const QString raw = text(value);
  if (raw.isEmpty()) return QString();
  QString digits;
  for (const QChar c : raw) {
    // Spaces, dashes and mask characters are dropped before counting, so "12-34 5678" ends in
    // 5678.
    if (c.isDigit()) digits.append(c);
  }
  if (digits.size() < 4) return QString::fromLatin1(Masking::hidden);
  return QString::fromLatin1(Masking::hidden) + digits.right(4);
}

Json toJsonTerminal(const Json& paymentData, bool isVoidOrRefund) {
  Json block = Json::object();
  if (!paymentData.is_object()) return block;
  for (const auto& [key, operations] : paymentData.items()) {
    const Json* record = recordOf(operations, isVoidOrRefund);
    if (!record) continue;
    const PaymentProviderDescription* provider = paymentProviders().find(json::qs(key));
    if (!provider || !provider->receiptRows) {
      // An unknown provider that has a record also clears the rows gathered before it.
      block = Json::object();
      continue;
    }
    // A receipt the terminal printed itself stands alone; otherwise the
    // last provider's rows are the ones shown.
    if (provider->receiptIsWhole) return provider->receiptRows(*record, isVoidOrRefund);
    block = provider->receiptRows(*record, isVoidOrRefund);
  }
  return block;
}

Json toJsonFiscal(const Json& fiscalData) {
  Json block = Json::object();
  if (!fiscalData.is_object()) return block;
  for (const auto& [key, operations] : fiscalData.items()) {
    const Json* record = fiscalRecord(operations);
    if (!record) continue;
    if (key == "webKassa") {
      block = withRows(*record, kWebKassa);
    } else if (key == "reKassa") {
      block = withRows(*record, kReKassa);
    } else {
      block = Json::object();
    }
  }
  return block;
}

std::optional<QString> getQrData(const Json& fiscalData) {
  if (!fiscalData.is_object()) return std::nullopt;
  for (const auto& [key, operations] : fiscalData.items()) {
    const Json* record = fiscalRecord(operations);
    if (!record) continue;
    const char* field = key == "webKassa" ? "TicketUrl" : key == "reKassa" ? "qrCode" : nullptr;
    // Unlike the rows above, where a later service replaces an earlier one, the first service with
    // a record decides here, even when it yields no code.
    if (!field) return std::nullopt;
    const Json& value = at(*record, field);
    if (value.is_null()) return std::nullopt;
    return json::textForm(value);
  }
  return std::nullopt;
}

QString formatReceipt(const QString& receipt) {
  const QStringList parts = receipt.split(QStringLiteral("\\cl"));
  if (parts.size() < 2) throw std::invalid_argument("Invalid receipt format. Customer receipt section missing.");
  static const QRegularExpression image(QStringLiteral(R"(\\im[A-Za-z0-9_]*\.IMG)"));
  // Only the text between the first and second markers is kept; whatever follows a second one is
  // dropped.
  QString customer = parts[1];
  customer.remove(image);
  customer.remove(QStringLiteral("\\sr"));
  QStringList lines;
  for (const QString& line : customer.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    const int length = static_cast<int>(line.size());
    if (length >= kReceiptWidth) {
      lines << line;
    } else if (line.startsWith(QStringLiteral("   ")) && line.endsWith(QStringLiteral("   "))) {
      lines << centred(line);
    } else if (const QStringList words = line.split(QLatin1Char(' ')); words.size() == 2) {
      // Two parts mean exactly one space, since the split keeps empty parts. That space becomes a
      // gap pushing the second word right: "TOTAL 12.50" has 11 characters, so 28 spaces go
      // between.
      lines << words[0] + QString(kReceiptWidth - length, QLatin1Char(' ')) + words[1];
    } else {
      lines << line;
    }
  }
  return lines.join(QLatin1Char('\n')).remove(QLatin1Char(','));
}

}  // namespace PaymentDataParse
