#include "domain/usecases/sync/pulled_rows.h"

#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/json/json.h"

namespace pulled_rows {

namespace {

bool hasId(const Json& row) {
  if (!row.is_object()) return false;
  const auto id = row.find("id");
  return id != row.end() && !id->is_null() && !json::textForm(*id).isEmpty();
}

}  // namespace

QCoro::Task<std::vector<Json>> withIds(QString table, std::vector<Json> rows, QString className, QString methodName) {
  const auto kept = std::stable_partition(rows.begin(), rows.end(), hasId);
  const auto refused = std::distance(kept, rows.end());
  if (refused == 0) co_return rows;
  rows.erase(kept, rows.end());
  LogOptions options;
  // The back office's data, not the operator's doing: nothing to show.
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(QString::number(refused) + QStringLiteral(" pulled rows of ") + table +
                                          QStringLiteral(" without id refused"),
                                      QString(), className, methodName, options);
  co_return rows;
}

}  // namespace pulled_rows
