#include "hardware/printing/receipts/payment_data_parse.h"

#include <QRegularExpression>
#include <QStringList>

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

Json orEmpty(const Json& value) { return value.is_null() ? Json("") : value; }

Json operationName(const Json& record) {
  const Json& operation = at(record, "operation");
  if (operation.is_string() && operation.get<std::string>() == "voidt") return "void";
  return orEmpty(operation);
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

Json chargeanywhere(const Json& r) {
  Json b = Json::object();
  b["Operation"] = operationName(r);
  b["CardNumber"] = hidden(at(r, "CardNumber"));
  b["TokenNumber"] = hidden(at(r, "TokenNumber"));
  b["CardHash"] = hidden(at(r, "CardHash"));
  b["CardType"] = orEmpty(at(r, "CardType"));
  b["ApprovalCode"] = orEmpty(at(r, "ApprovalCode"));
  b["TransactionId"] = orEmpty(at(r, "TransactionId"));
  b["RefNumber"] = orEmpty(at(r, "GatewayReferenceNumber"));
  return b;
}

Json netevia(const Json& r) {
  Json b = Json::object();
  b["Operation"] = orEmpty(at(r, "TransType"));
  b["AccountNum"] = hidden(at(r, "AccountNum"));
  for (const char* key : {"Brand", "ResponseCode", "ResponseText", "RefNum", "EntryModel"}) b[key] = orEmpty(at(r, key));
  const QString gtid = text(at(r, "GTID"));
  b["TID"] = json::utf8(gtid.size() >= 4 ? QStringLiteral("***") + gtid.right(4) : gtid);
  return b;
}

Json neteviaPinPad(const Json& record, bool isVoidOrRefund) {
  const Json& r = isVoidOrRefund && record.contains("payload") ? path(record, {"payload", "tx"}) : record;
  Json b = Json::object();
  Json operation = at(r, "platformTxType");
  if (operation.is_null()) {
    if (const auto name = neteviaTypeName(at(r, "type"))) operation = json::utf8(*name);
  }
  if (operation.is_null()) operation = at(r, "operation");
  b["Operation"] = orEmpty(operation);
  b["CardHolder"] = hidden(at(r, "cardHolder"));
  b["Pan"] = hidden(at(r, "pan"));
  b["cardType"] = cardSystemName(at(r, "cardSystem"));
  b["AuthCode"] = orEmpty(at(r, "platformAuthCode"));
  b["ReferenceNumber"] = orEmpty(at(r, "platformReferenceNumber"));
  return b;
}

Json kaspi(const Json& r) {
  const Json& info = at(r, "chequeInfo");
  Json b = Json::object();
  b["operation"] = orEmpty(at(r, "operation"));
  for (const char* key : {"address", "city", "storeName", "bin", "authorizationCode"}) b[key] = orEmpty(at(info, key));
  b["cardMask"] = hidden(at(info, "cardMask"));
  for (const char* key : {"date", "terminalId", "icc", "rrn"}) b[key] = orEmpty(at(info, key));
  return b;
}

Json halykHttp(const Json& r) {
  const Json& card = at(r, "goCardInfo");
  Json b = Json::object();
  b["operation"] = operationName(r);
  // The answer carries the terminal's own id beside the card-processing one;
  // the row shows the terminal's when it is there.
  const Json& terminal = at(r, "terminalId");
  b["terminalId"] = orEmpty(terminal.is_null() ? at(card, "xlsId") : terminal);
  b["xlsId"] = orEmpty(at(card, "xlsId"));
  b["paidFromAccount"] = orEmpty(at(card, "paidFromAccount"));
  b["paidWithBonuses"] = orEmpty(at(card, "paidWithBonuses"));
  b["tagRRN"] = orEmpty(at(r, "tagRRN"));
  b["cardNo"] = hidden(at(r, "cardNo"));
  b["issuerName"] = orEmpty(at(r, "issuerName"));
  b["dateTime"] = orEmpty(at(r, "date"));
  b["msg"] = orEmpty(at(r, "msg"));
  return b;
}

Json valor(const Json& r) {
  Json b = Json::object();
  b["operation"] = operationName(r);
  b["Resp"] = orEmpty(at(r, "hostAuthRespTxt"));
  b["Code"] = orEmpty(at(r, "authcode"));
  b["Ref#"] = orEmpty(at(r, "appPreferredName"));
  b["CardNumber"] = hidden(at(r, "cardNumber"));
  b["issuerName"] = orEmpty(at(r, "issuer"));
  b["RRN"] = orEmpty(at(r, "rrn"));
  b["AID"] = orEmpty(at(r, "aid"));
  return b;
}

Json tap2Pay(const Json& r) {
  const Json& t = at(r, "transaction");
  const Json& card = at(t, "instrumentSpecificData");
  Json b = Json::object();
  b["operation"] = operationName(r);
  b["externalTerminalId"] = orEmpty(at(t, "externalTerminalId"));
  b["authorizationCode"] = orEmpty(at(card, "authorizationCode"));
  b["cardholderName"] = hidden(at(card, "cardholderName"));
  b["maskedPan"] = hidden(at(card, "maskedPan"));
  b["rrn"] = orEmpty(at(card, "rrn"));
  b["merchantId"] = orEmpty(path(t, {"merchant", "merchantId"}));
  b["merchantName"] = orEmpty(path(t, {"merchant", "name"}));
  for (const char* key : {"operationDay", "paymentSystemType", "terminalId", "transactionNumber"})
    b[key] = orEmpty(at(t, key));
  return b;
}

Json sunmiTsys(const Json& r) {
  Json b = Json::object();
  const Json& operation = at(r, "operation");
  b["operation"] = operation.is_string() && operation.get<std::string>() == "voidt" ? Json("void") : operation;
  b["approvalCode"] = at(r, "approvalCode");
  b["cardName"] = at(r, "cardName");
  b["cardType"] = at(r, "cardType");
  b["maskedPan"] = at(r, "maskedPan").is_null() ? Json() : hidden(at(r, "maskedPan"));
  for (const char* key : {"oriApprovalCode", "oriRetrievalReferenceNum", "oriTransactionId", "retrievalReferenceNum",
                          "transactionId", "resultMsg"})
    b[key] = at(r, key);
  return b;
}

const Json* fiscalRecord(const Json& operations) {
  if (!operations.is_object()) return nullptr;
  for (const char* key : {"sale", "returnSale"}) {
    if (operations.contains(key) && !operations[key].is_null()) return &operations[key];
  }
  return nullptr;
}

Json webKassaRows(const Json& r) {
  Json b = Json::object();
  b["ФП"] = at(r, "CheckNumber");
  b["ЗНМ"] = path(r, {"Cashbox", "UniqueNumber"});
  b["Порядковый номер чека"] = at(r, "CheckOrderNumber");
  b["Номер смены"] = at(r, "ShiftNumber");
  b["РНМ"] = path(r, {"Cashbox", "RegistrationNumber"});
  b["Идентификационный номер"] = path(r, {"Cashbox", "IdentityNumber"});
  b["ОФД"] = path(r, {"Cashbox", "Ofd", "Name"});
  b["Организация"] = path(r, {"Organization", "TaxPayerName"});
  b["ИИН/БИН"] = path(r, {"Organization", "TaxPayerIN"});
  b["Адрес"] = path(r, {"Cashbox", "Address"});
  b["Сотрудник"] = at(r, "EmployeeName");
  return b;
}

Json reKassaRows(const Json& r) {
  Json b = Json::object();
  b["ФП"] = at(r, "ticketNumber");
  b["ЗНМ"] = path(r, {"cashRegister", "serialNumber"});
  b["Порядковый номер чека"] = at(r, "shiftDocumentNumber");
  b["Номер смены"] = at(r, "shiftNumber");
  b["РНМ"] = path(r, {"cashRegister", "registrationNumber"});
  b["ОФД"] = path(r, {"fdo", "nameRu"});
  b["Организация"] = path(r, {"organization", "businessName"});
  b["ИИН/БИН"] = path(r, {"organization", "businessId"});
  b["Адрес"] = path(r, {"cashRegister", "pos", "address"});
  return b;
}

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
      case P::chargeanywhere: block = chargeanywhere(*record); break;
      case P::netevia: block = netevia(*record); break;
      case P::neteviaPinPad: block = neteviaPinPad(*record, isVoidOrRefund); break;
      case P::kaspi: block = kaspi(*record); break;
      case P::halykHttp: block = halykHttp(*record); break;
      case P::valorTerminal: block = valor(*record); break;
      case P::halykTap2Pay: block = tap2Pay(*record); break;
      case P::sunmiTsysTerminal: block = sunmiTsys(*record); break;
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
      block = webKassaRows(*record);
    } else if (key == "reKassa") {
      block = reKassaRows(*record);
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
