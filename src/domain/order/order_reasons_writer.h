#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_detail_types.h"

// The request for one audit row about an order or one of its lines.
struct OrderReasonCreateRTableDetail {
  RTableDetailType type = RTableDetailType::all;
  QString rowId;  // the order id or the line id
  QString reason;
  // An existing audit row the kind rewrites or marks deleted.
  std::optional<QString> rTableDetailsId = std::nullopt;
  std::optional<Json> modifiers = std::nullopt;  // a list of maps
  std::optional<QString> price = std::nullopt;
  bool isPercent = false;
  std::optional<QString> autoGratuityValue = std::nullopt;
  std::optional<Json> paymentData = std::nullopt;
  std::optional<Json> batchData = std::nullopt;
};

// Writes the audit rows of the sensitive order operations on the server, in
// the name of the employee acting now.
class OrderReasonsWriter {
 public:
  virtual ~OrderReasonsWriter() = default;
  // Stores the row; none when it was stored, otherwise the reason it was not
  // (already logged).
  virtual QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) = 0;
};

// The audit row of a closed order opened again, "Reopened by <name>": every
// road that reopens an order writes this one, once the order is stored open.
OrderReasonCreateRTableDetail reopenAuditRow(const QString& orderId, const QString& employeeName);

// Hands the request to the writer without waiting for it: the sender goes on
// while the row is stored.
void postRTableRecord(const std::shared_ptr<OrderReasonsWriter>& writer,
                      OrderReasonCreateRTableDetail request);
