#include "hardware/printing/receipts/close_batch_report_data.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "hardware/printing/receipts/json_fields.h"

namespace {

using P = AppTerminalTypeProvider;

const Json& member(const Json& object, const char* key) { return JsonFields::at(object, key); }

Json objectOf(const Json& value) { return value.is_object() ? value : Json::object(); }

double number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return json::toDouble(json::qs(value.get<std::string>()));
  return 0;
}

// A field the provider sends in cents, as printed money without symbol.
Json cents(const Json& object, const char* key) {
  const Json& value = member(object, key);
  return json::utf8(DecimalExtension::correctWithString(value.is_null() ? 0 : number(value) / 100.0));
}

Json asSent(const Json& object, const char* key) { return member(object, key); }

// Present values as sent, an absent one as the empty text.
Json orEmpty(const Json& object, const char* key) {
  const Json& value = member(object, key);
  return value.is_null() ? Json("") : value;
}

Json row(const QString& item, const Json& amount) { return Json{{"item", json::utf8(item)}, {"amount", amount}}; }

QString plain(const Json& value) { return JsonFields::text(value); }

Json neteviaPinPadData(const Json& report) {
  Json data = Json::object();
  for (const char* key : {"batchNumber", "amount", "cashDiscountCredit", "cashDiscountDebit", "grossProcessed",
                          "recordCount", "svc", "taxes", "tips"}) {
    data[key] = asSent(report, key);
  }
  data["instantFundingAmount"] = orEmpty(report, "instantFundingAmount");
  data["totalProcessed"] = asSent(report, "totalProcessed");
  const Json byCard = objectOf(member(report, "totalsByCard"));
  for (const auto& [card, totals] : byCard.items()) data["count by card " + card] = asSent(totals, "recordCount");
  for (const auto& [card, totals] : byCard.items()) data["totals by card " + card] = asSent(totals, "totalProcessed");
  return data;
}

Json neteviaPinPadTransactions(const Json& report) {
  Json rows = Json::array();
  const Json& list = member(report, "transactions");
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    const double amount = number(member(entry, "amount"));
    const double tax = number(member(entry, "tax"));
    const double tips = number(member(entry, "tips"));
    const double svc = number(member(entry, "svcAmount"));
    rows.push_back(row(plain(member(entry, "pan")), DecimalExtension::correct(amount + tax + tips + svc)));
    rows.push_back(row(QStringLiteral("  amount"), asSent(entry, "amount")));
    if (tax > 0) rows.push_back(row(QStringLiteral("  tax"), asSent(entry, "tax")));
    if (tips > 0) rows.push_back(row(QStringLiteral("  tips"), asSent(entry, "tips")));
    if (svc > 0) rows.push_back(row(QStringLiteral("  svcAmount"), asSent(entry, "svcAmount")));
  }
  return rows;
}

QDateTime neteviaMoment(const Json& batch) {
  const QDate date = QDate::fromString(plain(member(batch, "AuthDate")), QStringLiteral("yyyyMMdd"));
  const QTime time = QTime::fromString(plain(member(batch, "AuthTime")), QStringLiteral("HHmmss"));
  return QDateTime(date, time);
}

Json chargeanywhereTransactions(const Json& details) {
  Json rows = Json::array();
  const Json& list = member(details, "Transactions");
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    const QString item = QStringLiteral("type:") + plain(member(entry, "TransactionTypeName")) +
                         QStringLiteral("\ntax:") + plain(member(entry, "Tax")) + QStringLiteral(" tips:") +
                         plain(member(entry, "Tips")) + QStringLiteral(" Svc:") + plain(member(entry, "SwipeFee")) +
                         QStringLiteral(" \n");
    rows.push_back(row(item, asSent(entry, "GrandTotal")));
  }
  return rows;
}

Json tap2PayTransactions(const Json& batch) {
  Json rows = Json::array();
  const Json& list = member(member(batch, "transactions"), "transaction");
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    const QString item = QStringLiteral("  ") + plain(member(entry, "type")) + QLatin1Char(' ') +
                         plain(member(member(entry, "instrumentSpecificData"), "maskedPan"));
    bool ok = false;
    const qlonglong cents = plain(member(member(entry, "amountData"), "amount")).toLongLong(&ok);
    const double amount = ok && cents >= 1 ? cents / 100.0 : 0.0;
    rows.push_back(row(item, amount));
  }
  return rows;
}

// The batch number of a tap-to-pay close answer, none when it carries none.
std::optional<Json> tap2PayBatchId(const Json& batch) {
  for (const char* key : {"batchId", "batchNumber"}) {
    const Json& value = member(batch, key);
    if (!value.is_null() && !(value.is_string() && value.get<std::string>().empty())) return value;
  }
  return std::nullopt;
}

}  // namespace

Json CloseBatchReportData::dataRows() const {
  Json data = Json::object();
  if (!batchData.is_object() || batchData.empty()) return data;
  switch (provider) {
    case P::neteviaPinPad:
      return neteviaPinPadData(objectOf(member(member(batchData, "payload"), "report")));
    case P::netevia:
      if (isBatchInfo) {
        data["IsClosed"] = asSent(batchData, "IsClosed");
        data["ChargeCount"] = asSent(batchData, "ChargeCount");
        data["ChargeAmount"] = cents(batchData, "ChargeAmount");
        data["RefundAmount"] = cents(batchData, "RefundAmount");
        data["TotalCount"] = asSent(batchData, "TotalCount");
        data["NetAmount"] = cents(batchData, "NetAmount");
      } else {
        const QDateTime moment = neteviaMoment(batchData);
        data["TerminalID"] = asSent(batchData, "TerminalID");
        data["MerchantID"] = asSent(batchData, "MerchantID");
        data["Date"] = json::utf8(IcuDateFormat(dateFormat).format(moment));
        data["Time"] = json::utf8(IcuDateFormat(timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : timeFormat)
                                      .format(moment));
        data["BatchID"] = asSent(batchData, "BatchID");
        data["RefNum"] = asSent(batchData, "RefNum");
      }
      return data;
    case P::chargeanywhere: {
      const Json& details = member(batchData, "Details");
      data["BatchNumber"] = asSent(details, "BatchNumber");
      data["DateTimeClosed"] = asSent(details, "DateTimeClosed");
      data["DateTimeOpened"] = asSent(details, "DateTimeOpened");
      data["instantFundingAmount"] = orEmpty(batchData, "instantFundingAmount");
      return data;
    }
    case P::halykTap2Pay:
      if (const auto id = tap2PayBatchId(batchData)) data["Batch ID"] = *id;
      return data;
    case P::valorTerminal:
      data["Batch ID"] = asSent(batchData, "closedBatchId");
      data["Tip Amount"] = cents(batchData, "tipAmt");
      data["Net Amount"] = cents(batchData, "netAmount");
      data["instantFundingAmount"] = orEmpty(batchData, "instantFundingAmount");
      data["Batch Opened At"] = asSent(batchData, "batchOpenedAt");
      data["Batch Closed At"] = asSent(batchData, "batchClosedAt");
      data["Tip Count"] = asSent(batchData, "tipCount");
      data["Refunded Amount"] = asSent(batchData, "refundAmt");
      return data;
    case P::sunmiTsysTerminal: {
      data["Batch Number"] = asSent(batchData, "batchNumber");
      data["Batch Record count"] = asSent(batchData, "batchRecordCount");
      data["Batch Net Deposit"] = cents(batchData, "batchNetDeposit");
      data["instantFundingAmount"] = orEmpty(batchData, "instantFundingAmount");
      const Json& order = member(batchData, "orderId");
      data["Order ID"] = order.is_null() ? Json("000") : order;
      return data;
    }
    default:
      return data;
  }
}

Json CloseBatchReportData::toJson() const {
  Json transactions = Json::array();
  const bool hasBatch = batchData.is_object() && !batchData.empty();
  if (hasBatch && provider == P::neteviaPinPad) {
    transactions = neteviaPinPadTransactions(objectOf(member(member(batchData, "payload"), "report")));
  } else if (hasBatch && provider == P::netevia && !isBatchInfo) {
    transactions.push_back(row(QStringLiteral("Credit count"), asSent(batchData, "CreditCnt")));
    transactions.push_back(row(QStringLiteral("Credit amount"), cents(batchData, "CreditAmt")));
    transactions.push_back(row(QStringLiteral("Debit count"), asSent(batchData, "DebitCnt")));
    transactions.push_back(row(QStringLiteral("Debit amount"), cents(batchData, "DebitAmt")));
    if (batchData.contains("instantFundingAmount"))
      transactions.push_back(row(QStringLiteral("Instant funding"), asSent(batchData, "instantFundingAmount")));
  } else if (hasBatch && provider == P::chargeanywhere) {
    transactions = chargeanywhereTransactions(member(batchData, "Details"));
  } else if (hasBatch && provider == P::halykTap2Pay) {
    transactions = tap2PayTransactions(batchData);
  }

  Json content = Json::object();
  content["data"] = dataRows();
  content["transaction"] = transactions;
  content["phone"] = salesPoint ? Json(json::utf8(salesPoint->phone)) : Json();
  const QString company = salesPoint && !salesPoint->nameForPrint.isEmpty()
                              ? salesPoint->nameForPrint
                              : AppLocalizations::instance().text(u"printingPaymentRecieptNoName");
  content["companyName"] = json::utf8(company);
  content["address"] = json::utf8(address);
  content["isTransaction"] = !transactions.empty();

  Json labels = Json::object();
  labels["receiptTitle"] = isBatchInfo ? "BATCH REPORT" : "CLOSE BATCH REPORT";
  labels["tableItem"] = "Transaction";
  labels["tableTotal"] = "Total";
  return Json{{"content", content}, {"labels", labels}};
}
