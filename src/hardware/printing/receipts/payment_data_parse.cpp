#include "hardware/printing/receipts/payment_data_parse.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <span>
#include <stdexcept>

#include "core/utils/masking.h"
#include "core/utils/terminal_provider.h"
#include "hardware/printing/receipts/json_fields.h"

namespace {

using P = AppTerminalTypeProvider;

constexpr int kReceiptWidth = 39;

using JsonFields::at;
using JsonFields::path;
using JsonFields::text;

Json orEmptyPaymentDataParse(const Json& value) { return value.is_null() ? Json("") : value; }

Json operationText(const Json& operation) {
  if (operation.is_string() && operation.get<std::string>() == "voidt") return "void";
  return orEmptyPaymentDataParse(operation);
}

Json hidden(const Json& value) { return json::utf8(PaymentDataParse::lastFour(value)); }

std::optional<P> providerOf(const std::string& key) {
  for (int i = static_cast<int>(P::none); i <= static_cast<int>(P::virtualTerminal); ++i) {
    const auto provider = static_cast<P>(i);
    if (json::utf8(providerKey(provider)) == key) return provider;
  }
  return std::nullopt;
}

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

std::optional<QString> neteviaTypeName(const Json& type) {
  if (!type.is_number_integer()) return std::nullopt;
  switch (type.get<int>()) {
    case 10: return QStringLiteral("payment");
    case 20: return QStringLiteral("void");
    case 21: return QStringLiteral("refund");
    case 22: return QStringLiteral("auth");
    case 23: return QStringLiteral("adjust tip");
    case 80: return QStringLiteral("close batch");
    default: return std::nullopt;
  }
}

Json cardSystemName(const Json& system) {
  if (system.is_null()) return "";
  if (!system.is_number_integer()) return nullptr;
  static const char* const names[] = {"VISA", "MASTERCARD", "DISCOVER", "AMEX", "DINERS", "JCB", "MAESTRO"};
  const int index = system.get<int>();
  if (index < 0 || index > 6) return nullptr;
  return names[index];
}

// How a field of an answer is printed.
Json asIs(const Json& value) {
  return value;
}

Json operationAsIs(const Json& operation) {
  return operation.is_string() && operation.get<std::string>() == "voidt" ? Json("void") : operation;
}

Json hiddenOrNull(const Json& value) {
  return value.is_null() ? Json() : hidden(value);
}

// The terminal id keeps its last four characters behind "***"; a shorter id shows whole.
Json terminalIdTail(const Json& value) {
  const QString id = text(value);
  return json::utf8(id.size() >= 4 ? QStringLiteral("***") + id.right(4) : id);
}

// One printed row of a provider's answer: its label, where its value sits in
// the answer (up to three keys deep) and how the value is printed.
struct Field {
  const char* label;
  std::array<const char*, 3> path;
  Json (*shown)(const Json&);
};

// Appends the rows of `fields`, in order, to `block`.
Json withRows(const Json& answer, std::span<const Field> fields, Json block = Json::object()) {
  for (const Field& field : fields) {
    const Json* value = &answer;
    for (const char* key : field.path) {
      if (key) value = &at(*value, key);
    }
    block[field.label] = field.shown(*value);
  }
  return block;
}

const Field kChargeanywhere[] = {
    {"Operation", {"operation"}, operationText},   {"CardNumber", {"CardNumber"}, hidden},
    {"TokenNumber", {"TokenNumber"}, hidden},      {"CardHash", {"CardHash"}, hidden},
    {"CardType", {"CardType"}, orEmptyPaymentDataParse},           {"ApprovalCode", {"ApprovalCode"}, orEmptyPaymentDataParse},
    {"TransactionId", {"TransactionId"}, orEmptyPaymentDataParse}, {"RefNumber", {"GatewayReferenceNumber"}, orEmptyPaymentDataParse},
};

const Field kNetevia[] = {
    {"Operation", {"TransType"}, orEmptyPaymentDataParse},
    {"AccountNum", {"AccountNum"}, hidden},
    {"Brand", {"Brand"}, orEmptyPaymentDataParse},
    {"ResponseCode", {"ResponseCode"}, orEmptyPaymentDataParse},
    {"ResponseText", {"ResponseText"}, orEmptyPaymentDataParse},
    {"RefNum", {"RefNum"}, orEmptyPaymentDataParse},
    {"EntryModel", {"EntryModel"}, orEmptyPaymentDataParse},
    {"TID", {"GTID"}, terminalIdTail},
};

// After the operation, which the pin pad names in one of three ways.
const Field kNeteviaPinPad[] = {
    {"CardHolder", {"cardHolder"}, hidden},
    {"Pan", {"pan"}, hidden},
    {"cardType", {"cardSystem"}, cardSystemName},
    {"AuthCode", {"platformAuthCode"}, orEmptyPaymentDataParse},
    {"ReferenceNumber", {"platformReferenceNumber"}, orEmptyPaymentDataParse},
};

const Field kKaspi[] = {
    {"operation", {"operation"}, orEmptyPaymentDataParse},
    {"address", {"chequeInfo", "address"}, orEmptyPaymentDataParse},
    {"city", {"chequeInfo", "city"}, orEmptyPaymentDataParse},
    {"storeName", {"chequeInfo", "storeName"}, orEmptyPaymentDataParse},
    {"bin", {"chequeInfo", "bin"}, orEmptyPaymentDataParse},
    {"authorizationCode", {"chequeInfo", "authorizationCode"}, orEmptyPaymentDataParse},
    {"cardMask", {"chequeInfo", "cardMask"}, hidden},
    {"date", {"chequeInfo", "date"}, orEmptyPaymentDataParse},
    {"terminalId", {"chequeInfo", "terminalId"}, orEmptyPaymentDataParse},
    {"icc", {"chequeInfo", "icc"}, orEmptyPaymentDataParse},
    {"rrn", {"chequeInfo", "rrn"}, orEmptyPaymentDataParse},
};

// After the operation and the terminal id, which falls back on another field.
const Field kHalykHttp[] = {
    {"xlsId", {"goCardInfo", "xlsId"}, orEmptyPaymentDataParse},
    {"paidFromAccount", {"goCardInfo", "paidFromAccount"}, orEmptyPaymentDataParse},
    {"paidWithBonuses", {"goCardInfo", "paidWithBonuses"}, orEmptyPaymentDataParse},
    {"tagRRN", {"tagRRN"}, orEmptyPaymentDataParse},
    {"cardNo", {"cardNo"}, hidden},
    {"issuerName", {"issuerName"}, orEmptyPaymentDataParse},
    {"dateTime", {"date"}, orEmptyPaymentDataParse},
    {"msg", {"msg"}, orEmptyPaymentDataParse},
};

const Field kValor[] = {
    {"operation", {"operation"}, operationText},
    {"Resp", {"hostAuthRespTxt"}, orEmptyPaymentDataParse},
    {"Code", {"authcode"}, orEmptyPaymentDataParse},
    {"Ref#", {"appPreferredName"}, orEmptyPaymentDataParse},
    {"CardNumber", {"cardNumber"}, hidden},
    {"issuerName", {"issuer"}, orEmptyPaymentDataParse},
    {"RRN", {"rrn"}, orEmptyPaymentDataParse},
    {"AID", {"aid"}, orEmptyPaymentDataParse},
};

const Field kTap2Pay[] = {
    {"operation", {"operation"}, operationText},
    {"externalTerminalId", {"transaction", "externalTerminalId"}, orEmptyPaymentDataParse},
    {"authorizationCode", {"transaction", "instrumentSpecificData", "authorizationCode"}, orEmptyPaymentDataParse},
    {"cardholderName", {"transaction", "instrumentSpecificData", "cardholderName"}, hidden},
    {"maskedPan", {"transaction", "instrumentSpecificData", "maskedPan"}, hidden},
    {"rrn", {"transaction", "instrumentSpecificData", "rrn"}, orEmptyPaymentDataParse},
    {"merchantId", {"transaction", "merchant", "merchantId"}, orEmptyPaymentDataParse},
    {"merchantName", {"transaction", "merchant", "name"}, orEmptyPaymentDataParse},
    {"operationDay", {"transaction", "operationDay"}, orEmptyPaymentDataParse},
    {"paymentSystemType", {"transaction", "paymentSystemType"}, orEmptyPaymentDataParse},
    {"terminalId", {"transaction", "terminalId"}, orEmptyPaymentDataParse},
    {"transactionNumber", {"transaction", "transactionNumber"}, orEmptyPaymentDataParse},
};

// This terminal's rows keep an absent value as null.
const Field kSunmiTsys[] = {
    {"operation", {"operation"}, operationAsIs},
    {"approvalCode", {"approvalCode"}, asIs},
    {"cardName", {"cardName"}, asIs},
    {"cardType", {"cardType"}, asIs},
    {"maskedPan", {"maskedPan"}, hiddenOrNull},
    {"oriApprovalCode", {"oriApprovalCode"}, asIs},
    {"oriRetrievalReferenceNum", {"oriRetrievalReferenceNum"}, asIs},
    {"oriTransactionId", {"oriTransactionId"}, asIs},
    {"retrievalReferenceNum", {"retrievalReferenceNum"}, asIs},
    {"transactionId", {"transactionId"}, asIs},
    {"resultMsg", {"resultMsg"}, asIs},
};

Json neteviaPinPad(const Json& record, bool isVoidOrRefund) {
  const Json& r = isVoidOrRefund && record.contains("payload") ? path(record, {"payload", "tx"}) : record;
  Json operation = at(r, "platformTxType");
  if (operation.is_null()) {
    if (const auto name = neteviaTypeName(at(r, "type"))) operation = json::utf8(*name);
  }
  if (operation.is_null()) operation = at(r, "operation");
  Json b = Json::object();
  b["Operation"] = orEmptyPaymentDataParse(operation);
  return withRows(r, kNeteviaPinPad, std::move(b));
}

Json halykHttp(const Json& r) {
  Json b = Json::object();
  b["operation"] = operationText(at(r, "operation"));
  // The answer carries the terminal's own id beside the card-processing one;
  // the row shows the terminal's when it is there.
  const Json& terminal = at(r, "terminalId");
  b["terminalId"] = orEmptyPaymentDataParse(terminal.is_null() ? path(r, {"goCardInfo", "xlsId"}) : terminal);
  return withRows(r, kHalykHttp, std::move(b));
}

const Json* fiscalRecord(const Json& operations) {
  if (!operations.is_object()) return nullptr;
  for (const char* key : {"sale", "returnSale"}) {
    if (operations.contains(key) && !operations[key].is_null()) return &operations[key];
  }
  return nullptr;
}

// The fiscal services' rows keep an absent value as null.
const Field kWebKassa[] = {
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

const Field kReKassa[] = {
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
    if (c.isDigit()) digits.append(c);
  }
  if (digits.size() < 4) return QString::fromLatin1(Masking::hidden);
  return QString::fromLatin1(Masking::hidden) + digits.right(4);
}

Json toJsonTerminal(const Json& paymentData, bool isVoidOrRefund) {
  Json block = Json::object();
  if (!paymentData.is_object()) return block;
  for (const auto& [key, operations] : paymentData.items()) {
    const std::optional<P> provider = providerOf(key);
    const Json* record = recordOf(operations, isVoidOrRefund);
    if (!record) continue;
    switch (provider.value_or(P::none)) {
      case P::chargeanywhere:
        block = withRows(*record, kChargeanywhere);
        break;
      case P::netevia:
        block = withRows(*record, kNetevia);
        break;
      case P::neteviaPinPad: block = neteviaPinPad(*record, isVoidOrRefund); break;
      case P::kaspi:
        block = withRows(*record, kKaspi);
        break;
      case P::halykHttp: block = halykHttp(*record); break;
      case P::valorTerminal:
        block = withRows(*record, kValor);
        break;
      case P::halykTap2Pay:
        block = withRows(*record, kTap2Pay);
        break;
      case P::sunmiTsysTerminal:
        block = withRows(*record, kSunmiTsys);
        break;
      case P::forteSunmiTerminal: {
        const Json& printed = at(*record, "printReceipt");
        if (printed.is_boolean() && printed.get<bool>()) return Json::object();
        const QString receipt = Masking::maskCardNumbers(formatReceipt(text(at(*record, "receiptText"))));
        return Json{{"", json::utf8(receipt)}};
      }
      case P::HalykPaxTerminal:
      case P::FreedomPaxTerminal:
      case P::BankCenterPaxTerminal: {
        const QString receipt = Masking::maskCardNumbers(text(at(*record, "receiptText")));
        return Json{{"Receipt Text", json::utf8(receipt)}};
      }
      default: block = Json::object(); break;
    }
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
      lines << words[0] + QString(kReceiptWidth - length, QLatin1Char(' ')) + words[1];
    } else {
      lines << line;
    }
  }
  return lines.join(QLatin1Char('\n')).remove(QLatin1Char(','));
}

}  // namespace PaymentDataParse
