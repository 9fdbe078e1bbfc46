#include "data/models/log_operation.h"

#include <stdexcept>

namespace {

std::optional<QString> logOperationText(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return std::nullopt;
  const Json& value = row[key];
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return json::qs(value.get<std::string>());
  // A venue server on SQLite answers numeric columns as numbers.
  if (value.is_number()) return json::textForm(value);
  throw std::invalid_argument(std::string("the log row's ") + key + " is not text");
}

}  // namespace

std::optional<OperationReason> LogOperation::operation() const {
  if (!reason) return std::nullopt;
  return OperationReasons::byKey(*reason);
}

LogOperation LogOperation::fromMap(const Json& row) {
  if (!row.is_object()) throw std::invalid_argument("a log row is not an object");
  LogOperation o;
  o.reason = logOperationText(row, "reason");
  o.dt = logOperationText(row, "dt");
  o.details = logOperationText(row, "details");
  o.employee = logOperationText(row, "employee");
  o.idout = logOperationText(row, "idout");
  o.t_order_name = logOperationText(row, "t_order_name");
  o.t_order_quantity = logOperationText(row, "t_order_quantity");
  o.t_order_price = logOperationText(row, "t_order_price");
  o.workplace = logOperationText(row, "workplace");
  o.batch_data = logOperationText(row, "batch_data");
  o.payment_data = logOperationText(row, "payment_data");
  o.payment_provider = logOperationText(row, "payment_provider");
  return o;
}

QString OperationReasons::labelKey(OperationReason reason) {
  // "remove_item" is labelled by "rTableDetailsTypeRemoveItem".
  QString label = QStringLiteral("rTableDetailsType");
  bool upper = true;
  for (const QChar c : key(reason)) {
    if (c == QLatin1Char('_')) {
      upper = true;
      continue;
    }
    label += upper ? c.toUpper() : c;
    upper = false;
  }
  return label;
}
