#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/order_detail_types.h"

// One row of the operations log: an audited operation with what it was
// about (the order's number, the order line), who authorised it, on which
// workplace, when, the reason typed, and the card or batch figures kept
// with it. Every field is optional text.
struct LogOperation {
  std::optional<QString> reason;  // the stored key_name
  std::optional<QString> dt;
  std::optional<QString> details;  // the reason the employee typed
  std::optional<QString> employee;
  std::optional<QString> idout;
  std::optional<QString> t_order_name;
  std::optional<QString> t_order_quantity;
  std::optional<QString> t_order_price;
  std::optional<QString> workplace;
  std::optional<QString> batch_data;
  std::optional<QString> payment_data;
  std::optional<QString> payment_provider;

  // The operation by its key: none without a key, unknown for a key that
  // names no operation.
  std::optional<OperationReason> operation() const;

  // A number reads as its text; throws std::invalid_argument for any other
  // value that is not text or null.
  static LogOperation fromMap(const Json& row);

  bool operator==(const LogOperation&) const = default;
};

// Which audit rows the operations log asks for: those of one order (at most
// 100, the rows of its lines with them), or those created in a span, oldest
// first.
struct OperationsLogQuery {
  std::optional<QString> orderId;  // a plain number
  QDateTime from;
  QDateTime to;
};

namespace OperationReasons {
// The message key of an operation's label ("rTableDetailsTypeRemoveItem").
QString labelKey(OperationReason reason);
}  // namespace OperationReasons
