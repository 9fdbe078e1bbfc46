#include "hardware/terminal/netevia/netevia_provider.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/formats/icu_date_format.h"
#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/netevia/netevia_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::orEmpty;

const ReceiptRows::Field kNeteviaReceiptFields[] = {
    {"Operation", {"TransType"}, orEmpty},
    {"AccountNum", {"AccountNum"}, ReceiptRows::hidden},
    {"Brand", {"Brand"}, orEmpty},
    {"ResponseCode", {"ResponseCode"}, orEmpty},
    {"ResponseText", {"ResponseText"}, orEmpty},
    {"RefNum", {"RefNum"}, orEmpty},
    {"EntryModel", {"EntryModel"}, orEmpty},
    {"TID", {"GTID"}, ReceiptRows::terminalIdTail},
};

Json neteviaReceiptRows(const Json& record, bool) { return ReceiptRows::withRows(record, kNeteviaReceiptFields); }

std::unique_ptr<TerminalSource> makeNeteviaSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<NeteviaRequest>(data, contexts.gateway);
}

QDateTime neteviaBatchMoment(const Json& batch) {
  using BatchReportRows::member;
  using BatchReportRows::plain;
  const QDate date = QDate::fromString(plain(member(batch, "AuthDate")), QStringLiteral("yyyyMMdd"));
  const QTime time = QTime::fromString(plain(member(batch, "AuthTime")), QStringLiteral("HHmmss"));
  return QDateTime(date, time);
}

Json neteviaBatchSummary(const Json& batch, const ProviderBatchFormat& format) {
  using BatchReportRows::asSent;
  using BatchReportRows::cents;
  Json data = Json::object();
  if (format.isBatchInfo) {
    data["IsClosed"] = asSent(batch, "IsClosed");
    data["ChargeCount"] = asSent(batch, "ChargeCount");
    data["ChargeAmount"] = cents(batch, "ChargeAmount");
    data["RefundAmount"] = cents(batch, "RefundAmount");
    data["TotalCount"] = asSent(batch, "TotalCount");
    data["NetAmount"] = cents(batch, "NetAmount");
  } else {
    const QDateTime moment = neteviaBatchMoment(batch);
    data["TerminalID"] = asSent(batch, "TerminalID");
    data["MerchantID"] = asSent(batch, "MerchantID");
    data["Date"] = json::utf8(IcuDateFormat(format.dateFormat).format(moment));
    data["Time"] = json::utf8(
        IcuDateFormat(format.timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : format.timeFormat).format(moment));
    data["BatchID"] = asSent(batch, "BatchID");
    data["RefNum"] = asSent(batch, "RefNum");
  }
  return data;
}

// A batch information request lists no transactions.
Json neteviaBatchTransactions(const Json& batch, bool isBatchInfo) {
  using BatchReportRows::asSent;
  using BatchReportRows::cents;
  using BatchReportRows::row;
  Json transactions = Json::array();
  if (isBatchInfo) return transactions;
  transactions.push_back(row(QStringLiteral("Credit count"), asSent(batch, "CreditCnt")));
  transactions.push_back(row(QStringLiteral("Credit amount"), cents(batch, "CreditAmt")));
  transactions.push_back(row(QStringLiteral("Debit count"), asSent(batch, "DebitCnt")));
  transactions.push_back(row(QStringLiteral("Debit amount"), cents(batch, "DebitAmt")));
  if (batch.contains("instantFundingAmount"))
    transactions.push_back(row(QStringLiteral("Instant funding"), asSent(batch, "instantFundingAmount")));
  return transactions;
}

}  // namespace

void registerNeteviaProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::netevia;
  d.settings = {S::typeDevice, S::gmid, S::gtid, S::gmpw};
  d.credentials = {{"GMID", S::gmid}, {"GTID", S::gtid}, {"GMPW", S::gmpw}};
  d.hiddenInCountries = {QStringLiteral("kz")};
  // The venue's "terminal.netevia" holds the credentials of every device
  // that has none of its own.
  d.sharesVenueCredentials = true;
  d.receiptRows = neteviaReceiptRows;
  d.logName = QStringLiteral("netevia");
  d.makeSource = makeNeteviaSource;
  d.refusedAfterClose = true;
  d.stopsItself = true;
  d.batchSummary = neteviaBatchSummary;
  d.batchTransactions = neteviaBatchTransactions;
  catalogue.add(std::move(d));
}
