#include "domain/payment/approved_payment_journal.h"

#include <QSet>

#include "data/models/api_request.h"
#include "data/models/order_line.h"

namespace {

ApiRequest journalRow(const char* function, const QString& orderId, const Json& body) {
  ApiRequest row;
  row.method = QStringLiteral("journal");
  row.apiName = QLatin1String(ApprovedPaymentJournal::kApiName);
  row.function = QLatin1String(function);
  row.orderId = orderId;
  row.request = json::dump(body);
  row.response = Json::object();
  row.status = QStringLiteral("200");
  return row;
}

}  // namespace

ApprovedPaymentJournal::ApprovedPaymentJournal(ApiRequestLog log,
                                               std::shared_ptr<ApiRequestRepository> requests)
    : log_(std::move(log)), requests_(std::move(requests)) {}

QCoro::Task<> ApprovedPaymentJournal::approved(const Entry& entry) {
  DOrder header = entry.dOrder;
  Json payments = Json::array();
  for (const auto& p : entry.payments) payments.push_back(p.toJson());
  Json discounts = Json::array();
  for (const auto& d : entry.discounts) discounts.push_back(d.toJson());
  const Json body{{"paymentId", json::utf8(entry.paymentId)},
                  {"dOrder", header.toJson()},
                  {"tOrderPriceTypes", payments},
                  {"tOrderDiscounts", discounts},
                  {"dOrderTax", Json(entry.taxMaps)}};
  co_await log_(journalRow(kApproved, header.id, body));
}

QCoro::Task<> ApprovedPaymentJournal::stored(QString paymentId, QString orderId) {
  const Json body{{"paymentId", json::utf8(paymentId)}};
  co_await log_(journalRow(kStored, orderId, body));
}

QCoro::Task<std::vector<ApprovedPaymentJournal::Entry>> ApprovedPaymentJournal::pending() {
  QSet<QString> done;
  const Rows storedRows =
      co_await requests_->getRequestsByFunction(QLatin1String(kApiName), QLatin1String(kStored));
  for (const Json& row : storedRows) {
    done.insert(json::text(json::parseOrNull(json::text(row, "request")), "paymentId"));
  }
  std::vector<Entry> entries;
  const Rows approvedRows =
      co_await requests_->getRequestsByFunction(QLatin1String(kApiName), QLatin1String(kApproved));
  for (const Json& row : approvedRows) {
    const Json body = json::parseOrNull(json::text(row, "request"));
    if (!body.is_object()) continue;
    Entry entry;
    entry.paymentId = json::text(body, "paymentId");
    if (entry.paymentId.isEmpty() || done.contains(entry.paymentId)) continue;
    entry.dOrder = DOrder::fromJson(body.at("dOrder"));
    for (const Json& p : body.value("tOrderPriceTypes", Json::array())) {
      entry.payments.push_back(TOrderPriceType::fromJson(p));
    }
    for (const Json& d : body.value("tOrderDiscounts", Json::array())) {
      entry.discounts.push_back(TOrderDiscounts::fromJson(d));
    }
    for (const Json& t : body.value("dOrderTax", Json::array())) entry.taxMaps.push_back(t);
    done.insert(entry.paymentId);
    entries.push_back(std::move(entry));
  }
  co_return entries;
}
