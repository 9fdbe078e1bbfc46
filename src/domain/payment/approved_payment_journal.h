#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"
#include "data/models/order_aggregate.h"

// The payments a card terminal approved, kept in the request log until the
// order that records them is stored. What a crash between the approval and
// the store leaves behind is found here on the next start.
class ApprovedPaymentJournal {
 public:
  // The store to write through to the order's payment rows.
  struct Entry {
    QString paymentId;
    DOrder dOrder;
    std::vector<TOrderPriceType> payments;
    std::vector<TOrderDiscounts> discounts;
    std::vector<Json> taxMaps;
  };
  using Reader = std::function<QCoro::Task<std::vector<Json>>(QString sql, Json args)>;

  // `read` runs a query on the local database (the request log's table).
  ApprovedPaymentJournal(ApiRequestLog log, Reader read);

  QCoro::Task<> approved(const Entry& entry);
  QCoro::Task<> stored(QString paymentId, QString orderId);
  // Approved and not yet stored, oldest first.
  QCoro::Task<std::vector<Entry>> pending();

  static constexpr const char* kApiName = "TerminalBloc";
  static constexpr const char* kApproved = "approvedPayment";
  static constexpr const char* kStored = "storedPayment";

 private:
  ApiRequestLog log_;
  Reader read_;
};
