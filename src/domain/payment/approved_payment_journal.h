#pragma once

#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request_log.h"
#include "data/models/order_aggregate.h"
#include "data/repositories/api_request_repository.h"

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
  // `log` writes the journal's rows into the request log, `requests` reads
  // them back.
  ApprovedPaymentJournal(ApiRequestLog log, std::shared_ptr<ApiRequestRepository> requests);

  QCoro::Task<> approved(const Entry& entry);
  QCoro::Task<> stored(QString paymentId, QString orderId);
  // Approved and not yet stored, oldest first.
  QCoro::Task<std::vector<Entry>> pending();

  static constexpr const char* kApiName = "TerminalBloc";
  static constexpr const char* kApproved = "approvedPayment";
  static constexpr const char* kStored = "storedPayment";

 private:
  ApiRequestLog log_;
  std::shared_ptr<ApiRequestRepository> requests_;
};
